/*
 * Runs the store's SQL on an SQLite file, keeping each compiled statement for reuse by its text.
 * Writers in this process first queue on a mutex for the file and then take SQLite's own lock,
 * which also holds off other processes. The mutex is held from begin() until commit() succeeds or
 * rollback() runs, so each begin() that returns must be followed by one of them. The handle is
 * opened without SQLite's internal locking, so one thread at a time may use a connection.
 */
#include "tournament/server/SqliteConnection.h"

#include <sqlite3.h>

#include <map>

namespace tournament {
namespace {

// How long a writer waits for another's write lock before the request fails.
constexpr int kBusyTimeout_ms = 10000;

// This process's writers of one file, one at a time.
std::mutex& writersOf(const std::string& file) {
    // guard protects just the lookup; the caller locks the mutex it gets back. A map does not move
    // its elements, so that reference stays good as files are added. The key is the path as
    // written, and two spellings of one file would get two mutexes and meet at SQLite's lock
    // instead.
    static std::mutex guard;
    static std::map<std::string, std::mutex> writers;
    const std::lock_guard lock(guard);
    return writers[file];
}

}  // namespace

void SqliteConnection::Closer::operator()(sqlite3* db) const {
    // close_v2 puts off the real closing until the last statement is finalized, so the handle and
    // the statements may be destroyed in either order.
    sqlite3_close_v2(db);
}

void SqliteConnection::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteConnection::SqliteConnection(const std::string& file) : file_(file) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite hands back a handle even when opening fails; it must still be closed.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        // The message lives in the handle, so it is copied before the handle is closed. Without a
        // handle, as when memory runs out, the text comes from the code alone.
        const std::string why = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        db_.reset();
        throw StoreUnavailable("cannot open the store " + file + ": " + why);
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeout_ms);
    // Full synchronisation in WAL mode: a committed transaction survives a power cut too.
    script("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
}

// sqlite3_errmsg() tells of the latest call on the handle, so this must be called right after the
// failure, before another SQLite call replaces the message.
void SqliteConnection::fail(const std::string& what) const {
    throw StoreUnavailable("the store " + file_ + " failed (" + what +
                           "): " + sqlite3_errmsg(db_.get()));
}

sqlite3_stmt* SqliteConnection::prepared(std::string_view sql) {
    const std::string key(sql);
    auto it = statements_.find(key);
    if (it != statements_.end()) return it->second.get();
    sqlite3_stmt* raw = nullptr;
    // Just the first statement in the text is compiled and anything after its ';' is passed over,
    // so several statements belong in script().
    if (sqlite3_prepare_v2(db_.get(), key.c_str(), static_cast<int>(key.size()), &raw, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(raw);
        fail("preparing a statement");
    }
    return statements_.emplace(key, Statement(raw)).first->second.get();
}

SqlResult SqliteConnection::run(std::string_view sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* statement = prepared(sql);
    // Cleared whatever happens, so a reused statement never carries a stale value or lock.
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{statement};
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite counts parameters from 1, so params[0] goes to index 1.
        const int index = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            rc = sqlite3_bind_int64(statement, index, *number);
        } else if (const auto* text = std::get_if<std::string>(&params[i])) {
            rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(statement, index);
        }
        if (rc != SQLITE_OK) fail("binding a value");
    }
    SqlResult result;
    const int columns = sqlite3_column_count(statement);
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        // fail() has built its message by the time the exception leaves, so Reset, which runs as
        // the stack unwinds, cannot disturb it.
        if (rc != SQLITE_ROW) fail("running a statement");
        SqlRow row;
        row.cells.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            // The type is asked for first because reading a cell as text may convert it, after
            // which its type is no longer defined.
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                row.cells.emplace_back();
                continue;
            }
            // The text is read before its length: an integer 42 is turned into "42" by this call,
            // and sqlite3_column_bytes() then reports the 2 bytes of that form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.cells.emplace_back(
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
        }
        result.rows.push_back(std::move(row));
    }
    // Read after the last step, when a write is complete. A SELECT leaves the count of an earlier
    // write in place, so the number has meaning only after an INSERT, UPDATE or DELETE.
    result.changed = sqlite3_changes64(db_.get());
    return result;
}

void SqliteConnection::script(std::string_view sql) {
    const std::string text(sql);
    if (sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("running the schema");
}

void SqliteConnection::begin() {
    // Transactions do not nest: a second begin() here would try to lock a mutex that its own
    // thread already holds.
    writing_ = std::unique_lock(writersOf(file_));
    try {
        script("BEGIN IMMEDIATE");
    } catch (...) {
        // When begin() throws, the Transaction was never constructed and its destructor will not
        // call rollback(), so the mutex must be released here or later writers would wait for
        // good.
        writing_ = {};
        throw;
    }
}

void SqliteConnection::commit() {
    script("COMMIT");
    // Reached only if COMMIT succeeded. If it throws, the mutex stays held until the rollback()
    // from Transaction's destructor releases it.
    writing_ = {};
}

void SqliteConnection::rollback() noexcept {
    // A failed statement may have rolled back already; then there is nothing left to undo.
    if (sqlite3_get_autocommit(db_.get()) == 0)
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    // Released whether or not there was anything to undo, so the next writer can go on.
    writing_ = {};
}

}  // namespace tournament
