/*
 * Keeps the platform's matches and their records in an SQLite database. connect() opens the file,
 * checks that its tables are a ledger's and brings the schema up to date; the resulting state
 * decides what is possible later. Single changes go through write(), which first asks writable(),
 * and that reconnects if the file could not be written before. Lists of matches go through
 * select(), using the column list in columns_, which readLayout() and prepareSchema() keep in step
 * with the file. A match starts as a row from add(), and its outcome then moves on through the
 * update methods, which are guarded by row id and, in several cases, by the current outcome.
 */
#include "tournament/local/Ledger.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqliteTransaction.h"

namespace tournament {
namespace {

namespace fs = std::filesystem;
using engine::prefs::SqliteDatabase;
using engine::prefs::SqliteStatement;
using engine::prefs::SqliteTransaction;

// IF NOT EXISTS: another process starting for the first time may make the tables at the same
// moment.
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
    "  commitment TEXT,"
    "  owner TEXT"
    ") STRICT;"
    // Records are large beside a row, so they sit in their own table, one per match at most.
    "CREATE TABLE IF NOT EXISTS records ("
    "  match INTEGER PRIMARY KEY REFERENCES matches (id),"
    "  record TEXT NOT NULL"
    ") STRICT;";

// Every ledger has had these.
constexpr const char* kFirstColumns[] = {"id",         "seed",  "difficulty", "entry",
                                         "started_at", "score", "outcome",    "attempts"};
// Added later; a ledger from before lacks them until it is opened for writing.
constexpr const char* kLaterColumns[] = {"match_id", "commitment", "owner"};

// A match not yet over, and what it becomes when its player leaves it.
constexpr const char* kUnfinished = "(outcome = 'playing' OR substr(outcome, 1, 8) = 'failed: ')";
// A match still 'playing' becomes 'forfeited'. The other unfinished kind, an outcome starting with
// the eight characters 'failed: ', becomes 'pending', which acceptPending() can later turn into
// 'accepted'. Use this only on rows that kUnfinished selects, since the ELSE would make any other
// outcome pending too.
constexpr const char* kLeftOutcome =
    "CASE WHEN outcome = 'playing' THEN 'forfeited' ELSE 'pending' END";

// A retried open is cheap: the game tries again at its next write rather than stall a frame.
constexpr int kRetriedOpenTimeout_ms = 20;

// The SELECT list, NULL in place of a later column that `has` says is missing.
std::string columnList(const std::function<bool(const char*)>& has) {
    // The order of the columns is a contract with select(), which reads them by position 0 to 10.
    // For a file with none of the later columns the list ends in ", NULL, NULL, NULL", so the
    // positions stay the same.
    std::string list;
    for (const char* column : kFirstColumns)
        list += std::string(list.empty() ? "" : ", ") + column;
    for (const char* column : kLaterColumns)
        list += has(column) ? std::string(", ") + column : std::string(", NULL");
    return list;
}

std::string quotedPath(const fs::path& file) {
    return "'" + file.string() + "'";
}

}  // namespace

// UTC in a fixed-width form, so comparing two stamps as text also compares them in time. With a
// four-digit year the text takes 20 characters and a terminator, which fits the buffer of 32.
std::string utcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Hands back a ledger whatever happens: a file that cannot be used is logged and remembered in
// state_, and writable() tries it again later. file_ has to be set before connect(), which reads
// it.
Ledger Ledger::open(const fs::path& file) {
    Ledger ledger;
    ledger.file_ = file;
    std::string problem;
    ledger.state_ = ledger.connect(problem, SqliteDatabase::kBusyTimeout_ms);
    const std::string name = "The platform's ledger " + quotedPath(file);
    switch (ledger.state_) {
        case State::Writable:
        case State::Memory:
            break;
        case State::Locked:
            engine::Log::warning(
                name + " is locked by another program; it is tried again at the next " + "write");
            break;
        case State::ReadOnly:
            engine::Log::warning(name + " is read-only: its matches still list, but no score is " +
                                 "accepted until it can be written");
            break;
        case State::Unusable:
            engine::Log::warning(name + " " + problem +
                                 "; no score is accepted until it can be used");
            break;
    }
    return ledger;
}

// Opens without creating, migrating or writing anything. On failure the result is empty and
// `problem` completes a sentence about the file, such as "is not a regular file". Later columns
// that an older file lacks are read as NULL.
std::optional<Ledger> Ledger::openForReading(const fs::path& file, std::string& problem) {
    Ledger ledger;
    ledger.file_ = file;
    std::error_code unknown;
    if (const fs::file_status status = fs::status(file, unknown);
        fs::exists(status) && !fs::is_regular_file(status)) {
        problem = "is not a regular file";
        return std::nullopt;
    }
    if (ledger.db_.open(file, SqliteDatabase::Access::ReadOnly) != SQLITE_OK) {
        problem = "could not be opened (" + ledger.db_.errorMessage() + ")";
        return std::nullopt;
    }
    if (ledger.readLayout(problem) != SQLITE_OK) return std::nullopt;
    ledger.state_ = State::ReadOnly;
    return ledger;
}

// file_ stays empty here, so writable() has nothing to reconnect to if the setup failed. The
// matches last only as long as this connection.
Ledger Ledger::inMemory() {
    Ledger ledger;
    std::string problem;
    if (ledger.db_.open(":memory:") == SQLITE_OK && ledger.prepareSchema(problem) == SQLITE_OK) {
        ledger.state_ = State::Memory;
    } else {
        ledger.db_.close();
    }
    return ledger;
}

// The environment variable names the ledger file itself and wins over the preferences' folder; an
// empty value counts as unset. Otherwise the ledger sits beside the preferences file.
fs::path Ledger::locationFor(const fs::path& prefsFile) {
    if (const char* file = std::getenv("QUILLMERE_PLATFORM_DB"); file != nullptr && *file != 0) {
        return fs::path(file);
    }
    return prefsFile.parent_path() / kFileName;
}

// Gives an empty path when there is neither a preferences path nor the environment variable.
fs::path Ledger::defaultPath() {
    const fs::path prefs = engine::Prefs::defaultPath();
    return prefs.empty() && std::getenv("QUILLMERE_PLATFORM_DB") == nullptr ? fs::path()
                                                                            : locationFor(prefs);
}

// Drops the current connection and opens file_ afresh, returning the new state without storing it;
// the caller does that. `problem` is meant for the Unusable case, where it says why. The layout is
// read before anything is written, so a database that belongs to something else is turned down
// untouched.
Ledger::State Ledger::connect(std::string& problem, int busyTimeout_ms) {
    db_.close();
    std::error_code error;
    std::error_code unknown;  // a file whose status cannot be read is left to SQLite to refuse
    if (const fs::file_status status = fs::status(file_, unknown);
        fs::exists(status) && !fs::is_regular_file(status)) {
        // Not ours to replace: it may be a folder the player made on purpose.
        problem = "is not a regular file";
        return State::Unusable;
    }
    // A bare file name has no parent folder to make. Folders that already exist are not an error.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
    if (error) {
        problem = "could not be opened (" + error.message() + ")";
        return State::Unusable;
    }
    int rc = db_.open(file_, SqliteDatabase::Access::ReadWriteCreate, busyTimeout_ms);
    if (rc != SQLITE_OK) {
        problem = "could not be opened (" + db_.errorMessage() + ")";
    } else {
        // The first read opens the file itself, and tells whether it may be written.
        rc = readLayout(problem);
    }
    // This has to come before prepareSchema(), which writes. readLayout() has already filled
    // columns_, so select() works on the read-only file.
    if (rc == SQLITE_OK && db_.isReadOnly()) {
        // Earlier matches stay readable (the lobby lists them); nothing is written.
        return State::ReadOnly;
    }
    if (rc == SQLITE_OK) rc = prepareSchema(problem);
    if (rc == SQLITE_OK) {
        // A retry from writable() opens with a wait of only 20 ms; once the file is open, later
        // writes get the normal wait.
        db_.setBusyTimeout(SqliteDatabase::kBusyTimeout_ms);
        return State::Writable;
    }
    // Closed on failure, so that reads see no open database and return nothing.
    db_.close();
    if (engine::prefs::isLock(rc)) return State::Locked;
    // A failed BEGIN, ALTER, CREATE or COMMIT leaves only a result code, so a reason is made from
    // it here.
    if (problem.empty()) problem = "could not be prepared (result code " + std::to_string(rc) + ")";
    return State::Unusable;
}

// Decides whether the file is a ledger and fills columns_ to suit it. SQLITE_OK with empty
// columns_ means there is no matches table yet, which callers must tell apart from an error. When
// the file is locked, `problem` is left as it was and the lock's code is returned.
int Ledger::readLayout(std::string& problem) {
    // The platform's database also keeps its own levels; anything else is someone else's.
    SqliteStatement layout;
    // The first count covers every kind of schema object, so a foreign view or index also
    // disqualifies the file. Names beginning with sqlite_ are left out because SQLite makes some
    // itself, such as sqlite_sequence for AUTOINCREMENT.
    int rc = db_.prepare(
        "SELECT (SELECT count(*) FROM sqlite_schema WHERE name NOT IN ('matches', 'records',"
        "        'levels') AND name NOT LIKE 'sqlite_%'),"
        "       (SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'matches')",
        layout);
    if (rc == SQLITE_OK) rc = layout.step();
    if (rc != SQLITE_ROW) {
        // A file that is not a database at all shows itself only here.
        if (!engine::prefs::isLock(rc)) {
            problem = engine::prefs::isDamage(rc)
                          ? "is damaged (" + db_.errorMessage() + ")"
                          : "could not be read (" + db_.errorMessage() + ")";
        }
        // Callers test for SQLITE_OK and pass errors on, so a step that ended without a row must
        // not be returned as SQLITE_DONE, which is no error code.
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    }
    const bool foreign = layout.columnInt64(0) > 0;
    const bool matches = layout.columnInt64(1) > 0;
    layout = SqliteStatement();
    columns_.clear();
    bool ours = !foreign;
    // A table that is merely called matches is not enough: if it lacks even one of the first
    // columns, the file is refused. Missing later columns are accepted, as prepareSchema() can add
    // them.
    for (const char* column : kFirstColumns)
        ours = ours && (!matches || hasColumn(column));
    if (!ours) {
        // Someone else's database: never ours to add tables to.
        problem = "is not a ledger (it holds other tables)";
        return SQLITE_ERROR;
    }
    // No matches table: a new file, with no matches yet.
    if (matches) columns_ = columnList([this](const char* column) { return hasColumn(column); });
    return SQLITE_OK;
}

// Creates missing tables and adds missing columns in one transaction. rc carries the first failure
// past the remaining steps, so the commit is reached only when all of them worked.
int Ledger::prepareSchema(std::string& problem) {
    // Under the write lock: another process may be making or migrating this very file.
    SqliteTransaction transaction(db_);
    int rc = transaction.begun();
    // Read again although connect() has just done so: before the lock was held, another process
    // could have created the tables or added the columns.
    if (rc == SQLITE_OK) rc = readLayout(problem);
    if (rc == SQLITE_OK && !columns_.empty()) {
        // Ledgers written before match ids were dealt lack the later columns.
        for (const char* column : kLaterColumns) {
            // SQLite's ADD COLUMN has no IF NOT EXISTS and fails on a column that is already
            // there, hence the check for each one. Existing rows read NULL in the new column.
            if (rc == SQLITE_OK && !hasColumn(column))
                rc = db_.exec("ALTER TABLE matches ADD COLUMN " + std::string(column) + " TEXT");
        }
    }
    // Leaves an existing matches table as it is and adds the records table to a ledger that has
    // none.
    if (rc == SQLITE_OK) rc = db_.exec(kSchema);
    if (rc == SQLITE_OK) rc = transaction.commit();
    if (rc == SQLITE_OK) columns_ = columnList([](const char*) { return true; });
    return rc;
}

bool Ledger::hasColumn(const char* name) const {
    SqliteStatement info;
    if (db_.prepare("SELECT 1 FROM pragma_table_info('matches') WHERE name = ?1", info) !=
            SQLITE_OK ||
        info.bindText(1, name) != SQLITE_OK)
        return false;
    return info.step() == SQLITE_ROW;
}

// Tells whether a write may be tried now. In any state but Writable and Memory it makes one new
// attempt to open the file, so a ledger that was locked or read-only recovers without a restart.
// The reason for a failed attempt is not logged here; write() reports it.
bool Ledger::writable() {
    if (state_ == State::Writable || state_ == State::Memory) return true;
    if (file_.empty()) return false;
    std::string problem;
    const State now = connect(problem, kRetriedOpenTimeout_ms);
    if (now == State::Writable) {
        engine::Log::info("The platform's ledger " + quotedPath(file_) + " can be written again");
        // Cleared so that the next run of failures gets its own line in the log.
        writeFailureReported_ = false;
    }
    state_ = now;
    return now == State::Writable;
}

// `what` completes "could not", as in "add a match". The message is the connection's latest error,
// so call this before using the database for anything else.
void Ledger::reportFailure(const std::string& what) const {
    engine::Log::warning("The platform's ledger could not " + what + " (" + db_.errorMessage() +
                         ")");
}

// Runs one changing statement in its own transaction. `bind` sets the parameters and returns an
// SQLite result code; anything but SQLITE_OK stops the write. True means the change was committed,
// not that a row matched: an UPDATE that finds no row succeeds as well, so callers who care pass
// `changed` and test it.
bool Ledger::write(const std::string& what, std::string_view sql,
                   const std::function<int(SqliteStatement&)>& bind, int* changed,
                   std::int64_t* rowid) {
    if (!writable()) {
        // A failed submission is tried again every few seconds; one line per run of failures.
        if (!writeFailureReported_)
            engine::Log::warning("The platform's ledger " + quotedPath(file_) + " could not " +
                                 what + ": it cannot be written");
        writeFailureReported_ = true;
        return false;
    }
    SqliteTransaction transaction(db_);
    int rc = transaction.begun();
    SqliteStatement statement;
    if (rc == SQLITE_OK) rc = db_.prepare(sql, statement);
    if (rc == SQLITE_OK) rc = bind(statement);
    if (rc == SQLITE_OK) rc = statement.step();
    if (rc == SQLITE_DONE) {
        // These are set before the commit, which may still fail, so callers look at them only
        // after write() has returned true.
        if (changed != nullptr) *changed = db_.changes();
        if (rowid != nullptr) *rowid = db_.lastInsertRowid();
        statement = SqliteStatement();
        rc = transaction.commit();
        // Success is SQLITE_DONE in the test below, while a good commit returns SQLITE_OK; any
        // other code stays and is reported as a failure.
        if (rc == SQLITE_OK) rc = SQLITE_DONE;
    }
    if (rc == SQLITE_DONE) {
        writeFailureReported_ = false;
        return true;
    }
    if (!writeFailureReported_) reportFailure(what);
    writeFailureReported_ = true;
    return false;
}

// Returns the new row's id, or 0 if it could not be stored. AUTOINCREMENT ids start at 1, so 0 is
// free to mean "no row", and the methods that take an id turn it down or match nothing with it.
std::int64_t Ledger::add(const LedgerRow& row) {
    std::int64_t id = 0;
    const bool added = write(
        "add a match",
        "INSERT INTO matches (seed, difficulty, entry, started_at, score, outcome, attempts,"
        " match_id, commitment, owner) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
        [&row](SqliteStatement& insert) {
            // Without a seed, ?1 stays unbound and SQLite stores NULL, which select() reads back
            // as no seed. A seed with all 64 bits set is stored as -1 and becomes the same seed
            // again on reading.
            int rc = SQLITE_OK;
            // Seeds use all 64 bits; SQLite keeps them as the same bits in a signed integer.
            if (row.seed) rc = insert.bindInt64(1, static_cast<std::int64_t>(*row.seed));
            if (rc == SQLITE_OK) rc = insert.bindText(2, row.difficulty);
            if (rc == SQLITE_OK) rc = insert.bindText(3, row.practice ? "practice" : "paid");
            if (rc == SQLITE_OK) rc = insert.bindText(4, row.startedAt);
            if (rc == SQLITE_OK) rc = insert.bindText(5, row.score);
            if (rc == SQLITE_OK) rc = insert.bindText(6, row.outcome);
            if (rc == SQLITE_OK) rc = insert.bindInt64(7, row.attempts);
            if (rc == SQLITE_OK) rc = insert.bindText(8, row.matchId);
            if (rc == SQLITE_OK) rc = insert.bindText(9, row.commitment);
            if (rc == SQLITE_OK) rc = insert.bindText(10, row.owner);
            return rc;
        },
        nullptr, &id);
    return added ? id : 0;
}

// Stores the result of one attempt to submit and counts it, replacing the previous outcome
// whatever it was. False means that the write failed or that there is no such match.
bool Ledger::recordSubmission(std::int64_t id, const std::string& score,
                              const std::string& outcome) {
    if (id == 0) return false;
    int changed = 0;
    return write(
               "record a submission",
               "UPDATE matches SET score = ?2, outcome = ?3, attempts = attempts + 1 WHERE id = ?1",
               [&](SqliteStatement& update) {
                   int rc = update.bindInt64(1, id);
                   if (rc == SQLITE_OK) rc = update.bindText(2, score);
                   if (rc == SQLITE_OK) rc = update.bindText(3, outcome);
                   return rc;
               },
               &changed) &&
           changed == 1;
}

// Changes the score only while the match is still 'playing', so a late call cannot overwrite a
// settled one. True says that the write went through, even if no row was in play.
bool Ledger::recordScore(std::int64_t id, const std::string& score) {
    if (id == 0) return false;
    return write("keep the score of a match in play",
                 "UPDATE matches SET score = ?2 WHERE id = ?1 AND outcome = 'playing'",
                 [&](SqliteStatement& update) {
                     int rc = update.bindInt64(1, id);
                     if (rc == SQLITE_OK) rc = update.bindText(2, score);
                     return rc;
                 });
}

// Tests and changes the outcome in a single statement. A second call for the same match finds it
// no longer unfinished and returns false.
bool Ledger::leave(std::int64_t id) {
    if (id == 0) return false;
    int changed = 0;
    return write(
               "end a match left unfinished",
               std::string("UPDATE matches SET outcome = ") + kLeftOutcome + " WHERE id = ?1 AND " +
                   kUnfinished,
               [id](SqliteStatement& update) { return update.bindInt64(1, id); }, &changed) &&
           changed == 1;
}

// Ends every unfinished match whose owner `gone` reports as gone, and returns how many were ended.
// The search and the updates share one transaction, and `gone` is called while it is open, so it
// should be quick.
int Ledger::settleLeftBy(const std::function<bool(const std::string& owner)>& gone) {
    if (!writable()) return 0;
    SqliteTransaction transaction(db_);
    if (transaction.begun() != SQLITE_OK) return 0;
    SqliteStatement left;
    if (db_.prepare(std::string("SELECT id, owner FROM matches WHERE ") + kUnfinished, left) !=
        SQLITE_OK)
        return 0;
    // The ids are gathered first and the query is dropped before the updates start, so rows do not
    // change underneath the scan that finds them.
    std::vector<std::int64_t> ended;
    while (left.step() == SQLITE_ROW) {
        if (gone(left.columnText(1))) ended.push_back(left.columnInt64(0));
    }
    left = SqliteStatement();
    SqliteStatement update;
    int rc = db_.prepare(
        std::string("UPDATE matches SET outcome = ") + kLeftOutcome + " WHERE id = ?1", update);
    // A stepped statement must be reset before SQLite lets it be bound again. The reset also
    // brings rc back to SQLITE_OK for the next id; after an error the remaining ids are passed
    // over.
    for (const std::int64_t id : ended) {
        if (rc == SQLITE_OK) rc = update.bindInt64(1, id);
        if (rc == SQLITE_OK) rc = update.step();
        if (rc == SQLITE_DONE) rc = update.reset();
    }
    update = SqliteStatement();
    if (rc == SQLITE_OK) rc = transaction.commit();
    // The count is all or nothing: if the second of three updates fails, there is no commit and
    // the result is 0.
    return rc == SQLITE_OK ? static_cast<int>(ended.size()) : 0;
}

// Moves a match from 'pending' to 'accepted' and counts the attempt, leaving the score alone. A
// match in any other outcome is untouched and gives false, so repeating the call does no harm.
bool Ledger::acceptPending(std::int64_t id) {
    int changed = 0;
    return write(
               "accept a pending score",
               "UPDATE matches SET outcome = 'accepted', attempts = attempts + 1"
               " WHERE id = ?1 AND outcome = 'pending'",
               [id](SqliteStatement& update) { return update.bindInt64(1, id); }, &changed) &&
           changed == 1;
}

// The match id is the table's primary key, so a second record for the same match replaces the
// first.
bool Ledger::attachRecord(std::int64_t id, const std::string& record) {
    if (id == 0) return false;
    return write("keep a match record",
                 "INSERT OR REPLACE INTO records (match, record) VALUES (?1, ?2)",
                 [&](SqliteStatement& insert) {
                     int rc = insert.bindInt64(1, id);
                     if (rc == SQLITE_OK) rc = insert.bindText(2, record);
                     return rc;
                 });
}

std::optional<std::string> Ledger::recordOf(std::int64_t id) const {
    if (!db_.isOpen() || columns_.empty()) return std::nullopt;
    SqliteStatement query;
    // A missing table already shows when the statement is prepared. The mask below reduces an
    // extended result code to its primary one, so each variant of SQLITE_ERROR is recognised.
    int rc = db_.prepare("SELECT record FROM records WHERE match = ?1", query);
    // An older ledger opened only for reading may have no records table yet.
    if ((rc & 0xff) == SQLITE_ERROR && state_ == State::ReadOnly) return std::nullopt;
    if (rc == SQLITE_OK) rc = query.bindInt64(1, id);
    if (rc == SQLITE_OK) rc = query.step();
    if (rc == SQLITE_ROW) return query.columnText(0);
    // SQLITE_DONE only means that the match has no record, which is not worth a warning.
    if (rc != SQLITE_DONE) reportFailure("read a match record");
    return std::nullopt;
}

// Asks for none of the record's bytes, only its size, so a large record is not loaded just to be
// measured.
std::optional<std::size_t> Ledger::recordBytes(std::int64_t id) const {
    // The record's row is keyed by its match (the table's rowid).
    const auto cell = db_.readCellStart("records", "record", id, 0);
    if (!cell) return std::nullopt;
    return cell->size;
}

// `where` is pasted into the SQL as it stands, so it must come from fixed text like that of the
// callers below. It has to contain ?1 exactly when `limit` is given, since the limit is bound
// there.
std::vector<LedgerRow> Ledger::select(const std::string& where, std::optional<int> limit) const {
    std::vector<LedgerRow> rows;
    // No columns: a new file with no table yet, or none open.
    if (!db_.isOpen() || columns_.empty()) return rows;
    SqliteStatement query;
    int rc = db_.prepare("SELECT " + columns_ + " FROM matches " + where, query);
    if (rc == SQLITE_OK && limit) rc = query.bindInt64(1, *limit);
    if (rc != SQLITE_OK) {
        reportFailure("be read");
        return rows;
    }
    while ((rc = query.step()) == SQLITE_ROW) {
        LedgerRow row;
        row.id = query.columnInt64(0);
        // The type is checked because NULL would otherwise read as 0, which is a possible seed.
        // The cast undoes the one made in add().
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
        row.owner = query.columnText(10);
        rows.push_back(std::move(row));
    }
    // The rows read before an error are still returned, so a list may be incomplete after this
    // warning.
    if (rc != SQLITE_DONE) reportFailure("be read to its end");
    return rows;
}

std::vector<LedgerRow> Ledger::all() const {
    return select("ORDER BY id", std::nullopt);
}

std::vector<LedgerRow> Ledger::recent(int count) const {
    // Newest first. SQLite takes a negative LIMIT as no limit at all, so a negative count is
    // turned into 0 and gives no rows.
    return select("ORDER BY id DESC LIMIT ?1", count < 0 ? 0 : count);
}

std::vector<LedgerRow> Ledger::pending() const {
    // Oldest first, by row id.
    return select("WHERE outcome = 'pending' ORDER BY id", std::nullopt);
}

}  // namespace tournament
