#pragma once
// The tournament store on PostgreSQL, for a hosted platform: many servers and workers on many
// machines may share one database. The client library (libpq) is opened only when a PostgreSQL
// store is asked for, so the game's other commands start without mapping it and its two dozen
// dependencies; without it installed, connecting says so. Commits are durable when they return
// (the server's own synchronous_commit, on by default).
#include <memory>
#include <string>

#include "tournament/server/SqlConnection.h"

struct pg_conn;

namespace tournament {

class PostgresConnection : public SqlConnection {
  public:
    // `uri` is libpq's "postgresql://user@host:port/database?…"; a password belongs in
    // ~/.pgpass or PGPASSWORD, not in the URI others can read in the process list.
    // Throws StoreUnavailable when the library is missing or the server refuses.
    explicit PostgresConnection(const std::string& uri);
    ~PostgresConnection() override;

    Dialect dialect() const override { return Dialect::Postgres; }
    using SqlConnection::run;
    SqlResult run(std::string_view sql, const std::vector<SqlValue>& params) override;
    void script(std::string_view sql) override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    bool healthy() const override;

  private:
    pg_conn* conn_ = nullptr;
};

}  // namespace tournament
