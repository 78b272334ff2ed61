/*
 * Wraps one SQLite connection whose handle sits in db_, null while closed; the calls that use it
 * test it first and answer SQLITE_MISUSE, zero, false or nothing without it. open() has to succeed
 * before exec() or prepare() can work, and it drops any earlier connection even if the new one
 * fails. Result codes go back to the caller as they come, for isDamage() and isLock() to sort.
 * Statements from prepare() must be destroyed before the connection, because sqlite3_close refuses
 * while one is unfinalized.
 */
#include "platform/prefs/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>

namespace engine::prefs {

void SqliteDatabase::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

int SqliteDatabase::open(const std::filesystem::path& file, Access access, int busyTimeout_ms) {
    db_.reset();
    openError_.clear();
    sqlite3* raw = nullptr;
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                 : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // SQLite hands back a handle even when opening fails; it must still be closed.
    std::unique_ptr<sqlite3, Closer> handle(raw);
    if (rc != SQLITE_OK) {
        // The text is copied while `handle` still lives, since closing the connection frees
        // SQLite's message. Without a handle only the generic text for the code is left.
        openError_ = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return rc;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeout_ms);
    db_ = std::move(handle);
    return SQLITE_OK;
}

int SqliteDatabase::exec(std::string_view sql) {
    if (!db_) return SQLITE_MISUSE;
    // sqlite3_exec needs a terminating NUL, which a string_view does not promise.
    const std::string text(sql);
    return sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, nullptr);
}

// Compiles only the first statement in `sql`. Text holding just a comment gives SQLITE_OK and
// still an invalid `out`, so the code alone does not prove there is something to step.
int SqliteDatabase::prepare(std::string_view sql, SqliteStatement& out) {
    out = SqliteStatement();
    if (!db_) return SQLITE_MISUSE;
    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    out = SqliteStatement(raw);
    if (rc != SQLITE_OK) out = SqliteStatement();
    return rc;
}

int SqliteDatabase::changes() const {
    return db_ ? sqlite3_changes(db_.get()) : 0;
}

std::int64_t SqliteDatabase::lastInsertRowid() const {
    return db_ ? sqlite3_last_insert_rowid(db_.get()) : 0;
}

bool SqliteDatabase::isReadOnly() const {
    return db_ != nullptr && sqlite3_db_readonly(db_.get(), "main") == 1;
}

void SqliteDatabase::setBusyTimeout(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_.get(), milliseconds);
}

std::string SqliteDatabase::errorMessage() const {
    if (!db_) return openError_.empty() ? std::string("not open") : openError_;
    return sqlite3_errmsg(db_.get());
}

std::optional<SqliteDatabase::CellStart> SqliteDatabase::readCellStart(const char* table,
                                                                       const char* column,
                                                                       std::int64_t row,
                                                                       std::size_t maxBytes) const {
    if (!db_) return std::nullopt;
    sqlite3_blob* raw = nullptr;
    // Incremental reading reaches a text cell too, and reads only the pages it is asked for.
    const int rc = sqlite3_blob_open(db_.get(), "main", table, column, row, 0, &raw);
    const std::unique_ptr<sqlite3_blob, int (*)(sqlite3_blob*)> blob(raw, sqlite3_blob_close);
    if (rc != SQLITE_OK) return std::nullopt;
    CellStart cell;
    cell.size = static_cast<std::size_t>(std::max(sqlite3_blob_bytes(blob.get()), 0));
    // A 10000-byte cell read with `maxBytes` 256 gives size 10000 and 256 bytes, so a size above
    // bytes.size() means the text was cut.
    cell.bytes.resize(std::min(cell.size, maxBytes));
    if (sqlite3_blob_read(blob.get(), cell.bytes.data(), static_cast<int>(cell.bytes.size()), 0) !=
        SQLITE_OK)
        return std::nullopt;
    return cell;
}

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isLock(int rc) {
    // open() turns extended codes on, and these keep the primary code in the low byte:
    // SQLITE_BUSY_RECOVERY is 261, and 261 & 0xff is 5, SQLITE_BUSY.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace engine::prefs
