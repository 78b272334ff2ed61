#include "platform/prefs/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/log/QuotedInput.h"
#include "platform/prefs/SqliteTransaction.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs::SqliteDatabase;
using prefs::SqliteStatement;
using prefs::SqliteTransaction;

// Bumped only with a migration; a file with any other version is treated as damaged.
constexpr int kSchemaVersion = 1;

// A float's bit pattern and back (std::bit_cast, which emscripten's library lacks).
std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatFromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// STRICT keeps stray writers from smuggling in a value of the wrong storage class. Floats are
// stored as their bit pattern so every value, NaN included, comes back bit for bit. IF NOT EXISTS:
// another process starting for the first time may make the table at the same moment.
constexpr std::string_view kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),"
    "  value ANY NOT NULL"
    ") STRICT;"
    "PRAGMA user_version = 1;";

// Stored in the `kind` column.
enum ValueKind : std::int64_t { kIntKind = 0, kFloatKind = 1, kTextKind = 2 };

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// Long enough to ride out another process's short write, short enough not to stall a frame much.
constexpr int kBusyTimeout_ms = 250;

// A store that another process holds locked is tried again at each flush, without waiting.
constexpr int kRetryBusyTimeout_ms = 0;

enum class Outcome { Opened, ReadOnly, Damaged, Locked, Unusable };

struct Attempt {
    Outcome outcome = Outcome::Unusable;
    std::string reason;
    std::vector<std::string> wrongTypes;  // keys whose stored value did not fit their kind
};

Attempt failure(int rc, const SqliteDatabase& db) {
    using prefs::isDamage;
    using prefs::isLock;
    const Outcome outcome =
        isDamage(rc) ? Outcome::Damaged : (isLock(rc) ? Outcome::Locked : Outcome::Unusable);
    return {outcome, db.errorMessage(), {}};
}

// Reads one row into `values`; false when the row does not fit the layout we write.
bool decodeRow(const SqliteStatement& row, Values& values) {
    if (row.columnType(0) != SQLITE_TEXT || row.columnType(1) != SQLITE_INTEGER) return false;
    const std::string key = row.columnText(0);
    const std::int64_t kind = row.columnInt64(1);
    const int storage = row.columnType(2);
    if (kind == kTextKind) {
        if (storage != SQLITE_TEXT) return false;
        values[key] = row.columnText(2);
        return true;
    }
    if (storage != SQLITE_INTEGER) return false;
    const std::int64_t raw = row.columnInt64(2);
    if (kind == kIntKind) {
        if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max()) {
            return false;
        }
        values[key] = static_cast<int>(raw);
        return true;
    }
    if (kind == kFloatKind) {
        if (raw < 0 || raw > std::numeric_limits<std::uint32_t>::max()) return false;
        values[key] = floatFromBits(static_cast<std::uint32_t>(raw));
        return true;
    }
    return false;
}

int readLayout(SqliteDatabase& db, std::int64_t& version, std::int64_t& objects) {
    SqliteStatement layout;
    int rc = db.prepare(
        "SELECT (SELECT user_version FROM pragma_user_version),"
        "       (SELECT count(*) FROM sqlite_schema)",
        layout);
    if (rc != SQLITE_OK) return rc;
    rc = layout.step();
    if (rc != SQLITE_ROW) return rc;
    version = layout.columnInt64(0);
    objects = layout.columnInt64(1);
    return SQLITE_OK;
}

// Reads every row into `values`; keys whose value does not fit their kind go to `wrongTypes`.
Attempt loadRows(SqliteDatabase& db, Values& values, std::vector<std::string>& wrongTypes) {
    values.clear();
    wrongTypes.clear();
    SqliteStatement rows;
    int rc = db.prepare("SELECT key, kind, value FROM prefs", rows);
    // A missing table or column means someone else's database lives at this path.
    if ((rc & 0xff) == SQLITE_ERROR)
        return {Outcome::Damaged, "unknown layout: " + db.errorMessage()};
    if (rc != SQLITE_OK) return failure(rc, db);
    while ((rc = rows.step()) == SQLITE_ROW) {
        // One bad value costs that key alone its stored value, not the whole store.
        if (!decodeRow(rows, values)) {
            if (rows.columnType(0) != SQLITE_TEXT)
                return {Outcome::Damaged, "a stored key is not text", {}};
            wrongTypes.push_back(rows.columnText(0));
        }
    }
    if (rc != SQLITE_DONE) return failure(rc, db);
    return {Outcome::Opened, {}, {}};
}

// Opens `file`, checks it is a store of ours (making it one when it is new) and loads every key.
Attempt attemptOpen(const fs::path& file, SqliteDatabase& db, Values& values,
                    int busyTimeout_ms = kBusyTimeout_ms) {
    values.clear();
    int rc = db.open(file, SqliteDatabase::Access::ReadWriteCreate, busyTimeout_ms);
    if (rc != SQLITE_OK) return failure(rc, db);

    // A file that is not a database at all only shows itself on the first read. The full check,
    // not the quick one: a damaged index passes that, and then a delete silently misses its row.
    SqliteStatement check;
    rc = db.prepare("PRAGMA integrity_check(1)", check);
    if (rc != SQLITE_OK) return failure(rc, db);
    rc = check.step();
    if (rc != SQLITE_ROW) return failure(rc, db);
    if (const std::string verdict = check.columnText(0); verdict != "ok") {
        return {Outcome::Damaged, "integrity check: " + verdict};
    }
    check = SqliteStatement();

    std::int64_t version = 0, objects = 0;
    rc = readLayout(db, version, objects);
    if (rc != SQLITE_OK) return failure(rc, db);
    const bool fresh = version == 0 && objects == 0;
    if (fresh && !db.isReadOnly()) {
        // Looked at again under the write lock: another process may be making this very store
        // at the same moment, and then its table is ours too.
        SqliteTransaction create(db);
        rc = create.begun();
        if (rc == SQLITE_OK) rc = readLayout(db, version, objects);
        if (rc == SQLITE_OK && version == 0 && objects == 0) rc = db.exec(kCreateSchema);
        if (rc == SQLITE_OK) rc = create.commit();
        if (rc != SQLITE_OK) return failure(rc, db);
        rc = readLayout(db, version, objects);
        if (rc != SQLITE_OK) return failure(rc, db);
    }
    // A new file on a read-only disk stays empty: there is nothing to read and nothing to make.
    if (version != kSchemaVersion && !(fresh && db.isReadOnly())) {
        return {Outcome::Damaged, "unknown layout version " + std::to_string(version)};
    }

    std::vector<std::string> wrongTypes;
    if (version == kSchemaVersion) {
        const Attempt read = loadRows(db, values, wrongTypes);
        if (read.outcome != Outcome::Opened) return read;
    }
    if (db.isReadOnly()) return {Outcome::ReadOnly, {}, std::move(wrongTypes)};
    return {Outcome::Opened, {}, std::move(wrongTypes)};
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Renames the damaged file (and any journal beside it) to a free ".corrupt-<time>" name.
// Returns the new path, or an empty one with `error` set.
fs::path moveAside(const fs::path& file, std::error_code& error) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    fs::path aside = base;
    for (int n = 2; fs::exists(aside, error); ++n)
        aside = base + "-" + std::to_string(n);
    if (error) return {};
    fs::rename(file, aside, error);
    if (error) return {};
    // A stale journal left beside the fresh file would belong to the wrong database.
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
        const fs::path from = file.string() + companion;
        std::error_code ignored;
        if (!fs::exists(from, ignored)) continue;
        fs::rename(from, aside.string() + companion, ignored);
        if (ignored) fs::remove(from, ignored);
    }
    return aside;
}

std::string quoted(const fs::path& file) {
    return "'" + file.string() + "'";
}

constexpr std::string_view kMemoryOnly = "; preferences are kept in memory only";

}  // namespace

Prefs Prefs::open(std::filesystem::path file, Merges merges) {
    Prefs store;
    store.file_ = std::move(file);
    store.merges_ = std::move(merges);
    const fs::path& path = store.file_;
    if (path.empty()) {
        Log::warning(std::string("No location for the preferences store") +
                     std::string(kMemoryOnly));
        return store;
    }

    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // Not ours to move: it may be a folder the player made on purpose.
        Log::warning("Preferences store " + quoted(path) + " is not a regular file" +
                     std::string(kMemoryOnly));
        return store;
    }
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
        if (error) {
            Log::warning("Could not create the folder of preferences store " + quoted(path) + " (" +
                         error.message() + ")" + std::string(kMemoryOnly));
            return store;
        }
    }

    Attempt first = attemptOpen(path, store.db_, store.values_);
    switch (first.outcome) {
        case Outcome::Opened:
            store.stored_ = store.values_;
            store.resetWrongTypes(first.wrongTypes);
            return store;
        case Outcome::ReadOnly:
            store.db_.close();
            store.resetWrongTypes(first.wrongTypes);
            Log::warning("Preferences store " + quoted(path) + " is read-only; changes are kept " +
                         "in memory only");
            return store;
        case Outcome::Locked:
            store.db_.close();
            store.values_.clear();
            store.retryOpen_ = true;
            Log::warning("Preferences store " + quoted(path) + " is locked by another program (" +
                         first.reason + "); it is tried again at the next save");
            return store;
        case Outcome::Unusable:
            store.db_.close();
            store.values_.clear();
            Log::warning("Could not open preferences store " + quoted(path) + " (" + first.reason +
                         ")" + std::string(kMemoryOnly));
            return store;
        case Outcome::Damaged:
            break;
    }

    store.db_.close();
    store.values_.clear();
    const fs::path aside = moveAside(path, error);
    if (aside.empty()) {
        Log::warning("Preferences store " + quoted(path) + " is damaged (" + first.reason +
                     ") and could not be moved aside (" + error.message() + ")" +
                     std::string(kMemoryOnly));
        return store;
    }
    const Attempt fresh = attemptOpen(path, store.db_, store.values_);
    if (fresh.outcome != Outcome::Opened) {
        store.db_.close();
        store.values_.clear();
        Log::warning("Preferences store " + quoted(path) + " was damaged (" + first.reason +
                     "); moved it to " + quoted(aside) + " but could not start a new one (" +
                     fresh.reason + ")" + std::string(kMemoryOnly));
        return store;
    }
    store.stored_ = store.values_;
    Log::warning("Preferences store " + quoted(path) + " was damaged (" + first.reason +
                 "); moved it to " + quoted(aside) + " and started from defaults");
    return store;
}

Prefs Prefs::inMemory() {
    return Prefs();
}

std::filesystem::path Prefs::defaultPath() {
    auto variable = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    if (const std::string_view file = variable("QUILLMERE_PREFS"); !file.empty()) {
        return fs::path(file);
    }
    // The base-directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const fs::path data(variable("XDG_DATA_HOME")); data.is_absolute()) {
        return data / "quillmere" / "prefs.sqlite3";
    }
    if (const std::string_view home = variable("HOME"); !home.empty()) {
        return fs::path(home) / ".local" / "share" / "quillmere" / "prefs.sqlite3";
    }
    return {};
}

Prefs& Prefs::operator=(Prefs&& other) noexcept {
    if (this == &other) return *this;
    flushAtEnd();
    values_ = std::move(other.values_);
    stored_ = std::move(other.stored_);
    known_ = std::move(other.known_);
    merges_ = std::move(other.merges_);
    pending_ = std::move(other.pending_);
    db_ = std::move(other.db_);
    file_ = std::move(other.file_);
    flushFailureReported_ = other.flushFailureReported_;
    retryOpen_ = other.retryOpen_;
    other.retryOpen_ = false;
    // The moved-from store must not flush anything when it dies.
    other.values_.clear();
    other.stored_.clear();
    other.known_.clear();
    other.pending_.clear();
    other.db_.close();
    other.file_.clear();
    return *this;
}

Prefs::~Prefs() {
    flushAtEnd();
}

void Prefs::flushAtEnd() noexcept {
    try {
        flush();
    } catch (...) {
        // Only allocation can throw here; losing the last writes beats terminating at quit.
    }
}

template <class T>
const T* Prefs::find(std::string_view key) const {
    const auto it = values_.find(key);
    if (mergeOf(key) != Merge::Replace && pending_.find(key) == pending_.end()) {
        // What the reader decides on: a best compared with it, a count raised from it. Once
        // written, later reads are this store's own value: the base stays what it knew before.
        const int* known = it != values_.end() ? std::get_if<int>(&it->second) : nullptr;
        known_.insert_or_assign(std::string(key),
                                known != nullptr ? std::optional<int>(*known) : std::nullopt);
    }
    return it != values_.end() ? std::get_if<T>(&it->second) : nullptr;
}

int Prefs::getInt(std::string_view key, int def) const {
    const int* value = find<int>(key);
    return value != nullptr ? *value : def;
}

float Prefs::getFloat(std::string_view key, float def) const {
    const float* value = find<float>(key);
    return value != nullptr ? *value : def;
}

std::string Prefs::getString(std::string_view key, std::string_view def) const {
    const std::string* value = find<std::string>(key);
    return value != nullptr ? *value : std::string(def);
}

bool Prefs::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

void Prefs::setInt(std::string_view key, int value) {
    set(key, value);
}

void Prefs::setFloat(std::string_view key, float value) {
    set(key, value);
}

void Prefs::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void Prefs::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

void Prefs::resetWrongTypes(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        Log::warning("Preferences key " + quotedInput(key) +
                     " held a value of the wrong type; it " + "reads as its default again");
        // Not in values_: the next flush deletes the row.
        pending_.emplace(key);
    }
}

void Prefs::retryOpen() {
    Values stored;
    const Attempt again = attemptOpen(file_, db_, stored, kRetryBusyTimeout_ms);
    if (again.outcome != Outcome::Opened) {
        db_.close();
        if (again.outcome == Outcome::Locked) return;
        // Something other than a lock now: no more tries, as for any unusable store.
        retryOpen_ = false;
        Log::warning("Could not open preferences store " + quoted(file_) + " (" + again.reason +
                     ")" + std::string(kMemoryOnly));
        return;
    }
    retryOpen_ = false;
    db_.setBusyTimeout(kBusyTimeout_ms);
    // What this run wrote or deleted is merged at the flush; every other key takes its stored
    // value.
    for (const auto& [key, value] : stored) {
        if (pending_.find(key) == pending_.end()) values_.insert_or_assign(key, value);
    }
    stored_ = std::move(stored);
    resetWrongTypes(again.wrongTypes);
}

Prefs::Merge Prefs::mergeOf(std::string_view key) const {
    const auto it = merges_.find(key);
    return it != merges_.end() ? it->second : Merge::Replace;
}

namespace {

std::optional<int> intIn(const Values& values, std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? std::optional<int>(*value) : std::nullopt;
}

// What a flush stores for a key this store wrote as `mine` (none: deleted), `before` being the
// value this store's writer knew and `stored` the file's under the write lock.
std::optional<Value> merged(Prefs::Merge merge, const Value* mine, std::optional<int> before,
                            std::optional<int> stored) {
    if (mine == nullptr) return std::nullopt;
    const int* value = std::get_if<int>(mine);
    if (merge == Prefs::Merge::Replace || value == nullptr) return *mine;
    if (merge == Prefs::Merge::Count) {
        const std::int64_t sum =
            static_cast<std::int64_t>(stored.value_or(0)) + *value - before.value_or(0);
        return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }
    // A best: nobody else wrote it since we knew it, so ours stands, lower or not.
    if (stored == before || !stored) return *value;
    return std::max(*stored, *value);
}

}  // namespace

void Prefs::flush() {
    if (retryOpen_ && !db_.isOpen() && !file_.empty()) retryOpen();
    if (pending_.empty()) return;
    if (!db_.isOpen()) {
        if (retryOpen_) return;  // kept for the store once it opens
        // Nothing will ever be written, so there is nothing to remember.
        pending_.clear();
        return;
    }
    std::string reason;
    if (write(reason)) {
        pending_.clear();
        flushFailureReported_ = false;
        return;
    }
    // Flushes can come every frame; one line per run of failures is enough.
    if (!flushFailureReported_) {
        flushFailureReported_ = true;
        Log::warning("Could not save preferences to " + quoted(file_) + " (" + reason +
                     "); changes stay in memory and are saved by the next flush that succeeds");
    }
}

bool Prefs::write(std::string& failure) {
    SqliteTransaction transaction(db_);
    int rc = transaction.begun();
    // The file as the other processes left it, read under the write lock, so nothing they
    // store can slip in between this read and our write.
    Values now;
    std::vector<std::string> wrongTypes;  // someone else's; reset at the next start
    if (rc == SQLITE_OK) {
        const Attempt read = loadRows(db_, now, wrongTypes);
        if (read.outcome != Outcome::Opened) {
            failure = read.reason;
            return false;
        }
    }
    SqliteStatement upsert;
    SqliteStatement remove;
    if (rc == SQLITE_OK) {
        rc = db_.prepare(
            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            upsert);
    }
    if (rc == SQLITE_OK) rc = db_.prepare("DELETE FROM prefs WHERE key = ?1", remove);

    Values after = now;
    for (auto key = pending_.begin(); rc == SQLITE_OK && key != pending_.end(); ++key) {
        const auto mine = values_.find(*key);
        const Merge merge = mergeOf(*key);
        std::optional<int> before;
        if (merge != Merge::Replace) {
            const auto known = known_.find(*key);
            before = known != known_.end() ? known->second : intIn(stored_, *key);
        }
        const std::optional<Value> value = merged(
            merge, mine != values_.end() ? &mine->second : nullptr, before, intIn(now, *key));
        SqliteStatement& statement = value ? upsert : remove;
        rc = statement.bindText(1, *key);
        if (rc == SQLITE_OK && value) {
            if (const int* i = std::get_if<int>(&*value)) {
                rc = statement.bindInt64(2, kIntKind);
                if (rc == SQLITE_OK) rc = statement.bindInt64(3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                rc = statement.bindInt64(2, kFloatKind);
                if (rc == SQLITE_OK) rc = statement.bindInt64(3, bitsOf(*f));
            } else {
                rc = statement.bindInt64(2, kTextKind);
                if (rc == SQLITE_OK) rc = statement.bindText(3, std::get<std::string>(*value));
            }
        }
        if (rc == SQLITE_OK) {
            rc = statement.step();
            if (rc == SQLITE_DONE) rc = statement.reset();
        }
        if (value) {
            after.insert_or_assign(*key, *value);
        } else {
            after.erase(*key);
        }
    }
    if (rc == SQLITE_OK) {
        upsert = SqliteStatement();
        remove = SqliteStatement();
        rc = transaction.commit();
    }
    if (rc != SQLITE_OK) {
        // Read before the rollback, which would leave its own message.
        failure = db_.errorMessage();
        return false;
    }
    // From here on this store reads what the file holds, the others' writes included; what it
    // just wrote it knows.
    for (const std::string& key : pending_) {
        if (known_.find(key) != known_.end()) known_.insert_or_assign(key, intIn(after, key));
    }
    values_ = after;
    stored_ = std::move(after);
    return true;
}

}  // namespace engine
