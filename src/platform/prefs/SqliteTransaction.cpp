#include "platform/prefs/SqliteTransaction.h"

#include <sqlite3.h>

namespace engine::prefs {

SqliteTransaction::SqliteTransaction(SqliteDatabase& db)
    : db_(db), begun_(db.exec("BEGIN IMMEDIATE")), open_(begun_ == SQLITE_OK) {}

SqliteTransaction::~SqliteTransaction() {
    if (open_) db_.exec("ROLLBACK");
}

int SqliteTransaction::commit() {
    if (!open_) return begun_ != SQLITE_OK ? begun_ : SQLITE_MISUSE;
    const int rc = db_.exec("COMMIT");
    // A COMMIT that fails on a lock leaves the transaction open; the destructor rolls it back.
    if (rc == SQLITE_OK) open_ = false;
    return rc;
}

}  // namespace engine::prefs
