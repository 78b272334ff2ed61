#pragma once
// A prepared SQLite statement that finalizes itself. Every call reports the SQLite result code, so
// the caller decides what a failure means; nothing here throws.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace engine::prefs {

class SqliteStatement {
  public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}

    bool isValid() const { return statement_ != nullptr; }

    // Parameters are numbered from 1, as in SQL's ?1.
    int bindInt64(int index, std::int64_t value);
    int bindText(int index, std::string_view value);

    // SQLITE_ROW while rows come, SQLITE_DONE at the end, otherwise an error code.
    int step();
    // Clears the bindings too, so a reused statement never carries a stale parameter.
    int reset();

    // Column accessors for the current row; columns are numbered from 0.
    int columnType(int column) const;
    std::int64_t columnInt64(int column) const;
    std::string columnText(int column) const;

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

}  // namespace engine::prefs
