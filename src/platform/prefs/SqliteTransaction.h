#pragma once
// One write transaction, BEGIN IMMEDIATE to COMMIT. The write lock is taken first, waiting out
// the busy timeout, so two writers never deadlock promoting a read lock (SQLite would fail one of
// them at once); a transaction not committed is rolled back when this dies.
#include "platform/prefs/SqliteDatabase.h"

namespace engine::prefs {

class SqliteTransaction {
  public:
    explicit SqliteTransaction(SqliteDatabase& db);
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    ~SqliteTransaction();

    // SQLITE_OK when the transaction began.
    int begun() const { return begun_; }
    int commit();

  private:
    SqliteDatabase& db_;
    int begun_;
    bool open_;
};

}  // namespace engine::prefs
