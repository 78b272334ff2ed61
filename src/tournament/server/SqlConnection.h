#pragma once
// SqlConnection: one connection to the tournament store's database, SQLite or PostgreSQL, with
// one way to talk to both: a statement written with '?' placeholders and its values bound in
// order (never spliced into the text), rows read back as text. Every failure of the database
// (a lost connection, a full disk, a lock held too long) throws StoreUnavailable, and whatever
// the open transaction wrote is rolled back with it, so a request is done whole or not at all.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tournament {

struct StoreUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

// NULL for an empty text or an absent number.
SqlValue textOrNull(const std::string& text);
SqlValue numberOrNull(const std::optional<std::int64_t>& number);

struct SqlRow {
    std::vector<std::optional<std::string>> cells;

    bool isNull(std::size_t column) const { return !cells.at(column).has_value(); }
    const std::string& text(std::size_t column) const;
    std::int64_t integer(std::size_t column) const;
    std::optional<std::string> optionalText(std::size_t column) const { return cells.at(column); }
    std::optional<std::int64_t> optionalInteger(std::size_t column) const;
};

struct SqlResult {
    std::vector<SqlRow> rows;
    std::int64_t changed = 0;  // rows an INSERT, UPDATE or DELETE touched
};

class SqlConnection {
  public:
    enum class Dialect { Sqlite, Postgres };

    virtual ~SqlConnection() = default;
    virtual Dialect dialect() const = 0;
    // One statement; '?' marks each parameter (outside quotes; our statements quote nothing
    // that holds one).
    virtual SqlResult run(std::string_view sql, const std::vector<SqlValue>& params) = 0;
    SqlResult run(std::string_view sql) { return run(sql, {}); }
    // Statements that take no parameters, separated by ';' (the schema).
    virtual void script(std::string_view sql) = 0;
    // A write transaction: SQLite takes its write lock at once (BEGIN IMMEDIATE), so two writers
    // wait for each other instead of failing on the upgrade.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;
    // False once the connection is broken beyond use (the pool then drops it).
    virtual bool healthy() const = 0;
};

// "postgresql://…" or "postgres://…" (libpq's URI, given to it whole), otherwise an SQLite file.
std::unique_ptr<SqlConnection> connectStore(const std::string& location);
bool isPostgresLocation(std::string_view location);

// Commits when told, rolls back when left any other way (an error thrown through it).
class Transaction {
  public:
    explicit Transaction(SqlConnection& db) : db_(db) { db_.begin(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() {
        if (!done_) db_.rollback();
    }
    void commit() {
        db_.commit();
        done_ = true;
    }

  private:
    SqlConnection& db_;
    bool done_ = false;
};

}  // namespace tournament
