/*
 * Stores match rows and their record texts in SQLite, falling back to a database in memory when
 * the file cannot serve. A Ledger comes from open() or inMemory(), and both run prepareSchema()
 * before handing it out. If even the memory database fails, db_ is left closed; the writes and the
 * row listings test for that first and answer 0, false or an empty list. The id that add() returns
 * ties later submissions and the record text to their match. Write results pass through written(),
 * which decides whether a failure is logged.
 */
#include "platform/services/Ledger.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using prefs::SqliteStatement;

// IF NOT EXISTS leaves an existing table exactly as it is, so a column added here reaches older
// files only if prepareSchema() adds it as well. STRICT makes SQLite refuse a value that does not
// fit its column's type. The seed, match_id and commitment columns may be NULL.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS matches ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  seed INTEGER,"
    "  difficulty TEXT NOT NULL,"
    "  entry TEXT NOT NULL CHECK (entry IN ('practice', 'paid')),"
    "  started_at TEXT NOT NULL,"
    "  score TEXT NOT NULL,"
    "  outcome TEXT NOT NULL,"
    "  attempts INTEGER NOT NULL,"
    "  match_id TEXT,"
    "  commitment TEXT"
    ") STRICT;"
    // Records are large beside a row, so they sit in their own table, one per match at most.
    "CREATE TABLE IF NOT EXISTS records ("
    "  match INTEGER PRIMARY KEY REFERENCES matches (id),"
    "  record TEXT NOT NULL"
    ") STRICT;";

// select() reads these columns by position, 0 for id up to 9 for commitment, so the order here and
// the indexes there must change together.
constexpr const char* kColumns =
    "SELECT id, seed, difficulty, entry, started_at, score, outcome, attempts, match_id, commitment"
    " FROM matches";

}  // namespace

std::string utcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The result has a fixed width of 20 characters, well inside the buffer, so sorting these
    // texts also sorts them by time.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

Ledger Ledger::open(const fs::path& file) {
    Ledger ledger;
    ledger.file_ = file;
    std::error_code error;
    std::error_code unknown;  // a file whose status cannot be read is left to SQLite to refuse
    // A missing file has the status not_found, for which fs::exists() is false, so a first run
    // passes this test and goes on to create the file.
    if (const fs::file_status status = fs::status(file, unknown);
        fs::exists(status) && !fs::is_regular_file(status)) {
        // Not ours to replace: it may be a folder the player made on purpose.
        return inMemoryFor(file, "is not a regular file");
    }
    // A bare file name has no parent folder, and asking to create an empty path could set an error
    // that blocks the opening below.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    // The first read opens the file itself, and tells whether it may be written.
    if (!error && ledger.db_.open(file) == SQLITE_OK &&
        ledger.db_.exec("SELECT count(*) FROM sqlite_schema") == SQLITE_OK) {
        if (ledger.db_.isReadOnly()) {
            // Earlier matches stay readable (the lobby lists them); nothing is written back.
            return inMemoryFor(file, "is read-only", &ledger.db_);
        }
        // This is the one path that sets persistent_; each fallback returns a ledger whose flag
        // keeps its default of false.
        if (ledger.prepareSchema()) {
            ledger.persistent_ = true;
            return ledger;
        }
    }
    // The message is taken before close(), while the connection that failed can still describe it.
    // A folder that could not be created takes precedence, because the database was then never
    // opened.
    const std::string reason = error ? error.message() : ledger.db_.errorMessage();
    ledger.db_.close();
    return inMemoryFor(file, "could not be opened (" + reason + ")");
}

Ledger Ledger::inMemoryFor(const fs::path& file, const std::string& problem,
                           const prefs::SqliteDatabase* earlier) {
    Log::warning("The platform's ledger '" + file.string() + "' " + problem +
                 "; this run's matches are kept in memory only");
    Ledger memory;
    memory.file_ = file;
    // The copy comes before prepareSchema(), so an old file's rows arrive first and the copy then
    // gains the columns it lacks. If any step fails, the database is closed rather than left half
    // prepared.
    if (memory.db_.open(":memory:") != SQLITE_OK ||
        (earlier != nullptr && earlier->copyInto(memory.db_) != SQLITE_OK) ||
        !memory.prepareSchema())
        memory.db_.close();
    return memory;
}

Ledger Ledger::inMemory() {
    Ledger ledger;
    if (ledger.db_.open(":memory:") != SQLITE_OK || !ledger.prepareSchema()) ledger.db_.close();
    return ledger;
}

fs::path Ledger::locationFor(const fs::path& prefsFile) {
    // A variable that is set but empty counts as unset. Without it, preferences at "a/b/prefs"
    // give "a/b/platform.sqlite3".
    if (const char* file = std::getenv("QUILLMERE_PLATFORM_DB"); file != nullptr && *file != 0) {
        return fs::path(file);
    }
    return prefsFile.parent_path() / kFileName;
}

fs::path Ledger::defaultPath() {
    const fs::path prefs = Prefs::defaultPath();
    return prefs.empty() && std::getenv("QUILLMERE_PLATFORM_DB") == nullptr ? fs::path()
                                                                            : locationFor(prefs);
}

bool Ledger::prepareSchema() {
    // Set before the schema statements, so that they wait a bounded time for another connection's
    // lock instead of failing at once.
    db_.setBusyTimeout(250);
    if (db_.exec(kSchema) != SQLITE_OK) return false;
    // Ledgers written before match ids were dealt lack the last two columns.
    for (const char* column : {"match_id", "commitment"}) {
        if (hasColumn(column)) continue;
        // A column name cannot be a bound parameter, so it is joined into the text; only the two
        // literals above reach it. The new column has no NOT NULL, so existing rows simply hold
        // NULL there.
        if (db_.exec("ALTER TABLE matches ADD COLUMN " + std::string(column) + " TEXT") !=
            SQLITE_OK)
            return false;
    }
    return true;
}

bool Ledger::hasColumn(const char* name) {
    SqliteStatement info;
    if (db_.prepare("SELECT 1 FROM pragma_table_info('matches') WHERE name = ?1", info) !=
            SQLITE_OK ||
        info.bindText(1, name) != SQLITE_OK)
        return false;
    return info.step() == SQLITE_ROW;
}

void Ledger::reportFailure(const std::string& what) const {
    Log::warning("The platform's ledger could not " + what + " (" + db_.errorMessage() + ")");
}

// Takes the last code of a prepare, bind and step chain, so a failure anywhere in it lands here.
// With results fail, fail, done, fail, the first and the last are logged: the success in between
// clears the flag.
bool Ledger::written(int rc, const std::string& what) {
    if (rc == SQLITE_DONE) {
        writeFailureReported_ = false;
        return true;
    }
    // A failed submission is tried again every few seconds; one line per run of failures.
    if (!writeFailureReported_) reportFailure(what);
    writeFailureReported_ = true;
    return false;
}

std::int64_t Ledger::add(const LedgerRow& row) {
    if (!db_.isOpen()) return 0;
    SqliteStatement insert;
    // Each step below runs only while rc is still SQLITE_OK, so the first error is the one that
    // reaches written(). A row without a seed leaves ?1 unbound, which SQLite stores as NULL.
    int rc = db_.prepare(
        "INSERT INTO matches (seed, difficulty, entry, started_at, score, outcome, attempts,"
        " match_id, commitment) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        insert);
    // Seeds use all 64 bits; SQLite keeps them as the same bits in a signed integer.
    if (rc == SQLITE_OK && row.seed) rc = insert.bindInt64(1, static_cast<std::int64_t>(*row.seed));
    if (rc == SQLITE_OK) rc = insert.bindText(2, row.difficulty);
    if (rc == SQLITE_OK) rc = insert.bindText(3, row.practice ? "practice" : "paid");
    if (rc == SQLITE_OK) rc = insert.bindText(4, row.startedAt);
    if (rc == SQLITE_OK) rc = insert.bindText(5, row.score);
    if (rc == SQLITE_OK) rc = insert.bindText(6, row.outcome);
    if (rc == SQLITE_OK) rc = insert.bindInt64(7, row.attempts);
    if (rc == SQLITE_OK) rc = insert.bindText(8, row.matchId);
    if (rc == SQLITE_OK) rc = insert.bindText(9, row.commitment);
    if (rc == SQLITE_OK) rc = insert.step();
    if (!written(rc, "add a match")) return 0;
    SqliteStatement last;
    // SQLite keeps this value per connection, so an insert made by another process cannot change
    // the id read here.
    if (db_.prepare("SELECT last_insert_rowid()", last) != SQLITE_OK || last.step() != SQLITE_ROW)
        return 0;
    return last.columnInt64(0);
}

bool Ledger::recordSubmission(std::int64_t id, const std::string& score,
                              const std::string& outcome) {
    // An id of 0 is what add() returns on failure, so a match that was never stored is turned away
    // here without another warning.
    if (!db_.isOpen() || id == 0) return false;
    SqliteStatement update;
    // The count is raised inside the statement, so the caller need not know the earlier number of
    // attempts.
    int rc = db_.prepare(
        "UPDATE matches SET score = ?2, outcome = ?3, attempts = attempts + 1 WHERE id = ?1",
        update);
    if (rc == SQLITE_OK) rc = update.bindInt64(1, id);
    if (rc == SQLITE_OK) rc = update.bindText(2, score);
    if (rc == SQLITE_OK) rc = update.bindText(3, outcome);
    if (rc == SQLITE_OK) rc = update.step();
    return written(rc, "record a submission");
}

bool Ledger::attachRecord(std::int64_t id, const std::string& record) {
    if (!db_.isOpen() || id == 0) return false;
    SqliteStatement insert;
    // The match is the table's primary key, so a second record for the same id replaces the first
    // instead of failing.
    int rc = db_.prepare("INSERT OR REPLACE INTO records (match, record) VALUES (?1, ?2)", insert);
    if (rc == SQLITE_OK) rc = insert.bindInt64(1, id);
    if (rc == SQLITE_OK) rc = insert.bindText(2, record);
    if (rc == SQLITE_OK) rc = insert.step();
    return written(rc, "keep a match record");
}

std::optional<std::string> Ledger::recordOf(std::int64_t id) const {
    if (!db_.isOpen()) return std::nullopt;
    SqliteStatement query;
    int rc = db_.prepare("SELECT record FROM records WHERE match = ?1", query);
    if (rc == SQLITE_OK) rc = query.bindInt64(1, id);
    if (rc == SQLITE_OK) rc = query.step();
    if (rc == SQLITE_ROW) return query.columnText(0);
    // SQLITE_DONE means the match simply has no record and is not logged. Other codes are read
    // errors; the caller gets nullopt in both cases.
    if (rc != SQLITE_DONE) reportFailure("read a match record");
    return std::nullopt;
}

std::optional<std::size_t> Ledger::recordBytes(std::int64_t id) const {
    // The record's row is keyed by its match (the table's rowid).
    const std::optional<std::int64_t> bytes = db_.valueBytes("records", "record", id);
    if (!bytes) return std::nullopt;
    return static_cast<std::size_t>(*bytes);
}

// The SQL must select the columns in the order of kColumns, and must contain ?1 exactly when a
// limit is passed.
std::vector<LedgerRow> Ledger::select(const std::string& sql, std::optional<int> limit) const {
    std::vector<LedgerRow> rows;
    if (!db_.isOpen()) return rows;
    SqliteStatement query;
    int rc = db_.prepare(sql, query);
    if (rc == SQLITE_OK && limit) rc = query.bindInt64(1, *limit);
    if (rc != SQLITE_OK) {
        reportFailure("be read");
        return rows;
    }
    while ((rc = query.step()) == SQLITE_ROW) {
        LedgerRow row;
        row.id = query.columnInt64(0);
        // A NULL seed leaves the field empty, which differs from a stored seed of 0. The cast
        // undoes the one in add(): the seed 18446744073709551615 is stored as -1 and comes back
        // unchanged.
        if (query.columnType(1) == SQLITE_INTEGER)
            row.seed = static_cast<std::uint64_t>(query.columnInt64(1));
        row.difficulty = query.columnText(2);
        row.practice = query.columnText(3) == "practice";
        row.startedAt = query.columnText(4);
        row.score = query.columnText(5);
        row.outcome = query.columnText(6);
        row.attempts = static_cast<int>(query.columnInt64(7));
        row.matchId = query.columnText(8);
        row.commitment = query.columnText(9);
        rows.push_back(std::move(row));
    }
    // The rows read before the error are still returned, so a list can be shorter than the table.
    if (rc != SQLITE_DONE) reportFailure("be read to its end");
    return rows;
}

std::vector<LedgerRow> Ledger::all() const {
    return select(std::string(kColumns) + " ORDER BY id", std::nullopt);
}

std::vector<LedgerRow> Ledger::recent(int count) const {
    // SQLite treats a negative LIMIT as no limit, so a count of -1 would return every match; it is
    // turned into 0, which returns none.
    return select(std::string(kColumns) + " ORDER BY id DESC LIMIT ?1", count < 0 ? 0 : count);
}

}  // namespace qm
