#pragma once
// The tournament store on an SQLite file: the embedded default, for one machine. The file is in
// write-ahead-log mode with full synchronisation, so a commit is on disk before it returns, and
// many processes (the HTTP side, the verification workers) may share it: readers never wait,
// writers queue for the one write lock (up to a few seconds, then StoreUnavailable). Writers of
// one process queue on a mutex of the process first: SQLite's own wait polls with growing
// sleeps, which under a crowd of requests left some waiting seconds for a lock long free.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "tournament/server/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tournament {

class SqliteConnection : public SqlConnection {
  public:
    // Throws StoreUnavailable when the file cannot be opened as a database.
    explicit SqliteConnection(const std::string& file);

    Dialect dialect() const override { return Dialect::Sqlite; }
    using SqlConnection::run;
    SqlResult run(std::string_view sql, const std::vector<SqlValue>& params) override;
    void script(std::string_view sql) override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    bool healthy() const override { return db_ != nullptr; }

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    [[noreturn]] void fail(const std::string& what) const;
    sqlite3_stmt* prepared(std::string_view sql);

    std::unique_ptr<sqlite3, Closer> db_;
    std::unique_lock<std::mutex> writing_;  // held from begin() to commit() or rollback()
    std::string file_;
    // Prepared once per connection: the same few statements serve every request.
    std::unordered_map<std::string, Statement> statements_;
};

}  // namespace tournament
