#pragma once
// An SQLite connection to one file that closes itself. Calls report SQLite result codes and
// never throw; errorMessage() explains the last failure. The busy timeout is set as the file is
// opened, so even the first read waits out another process's lock instead of failing at once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/SqliteStatement.h"

struct sqlite3;

namespace engine::prefs {

class SqliteDatabase {
  public:
    enum class Access {
        ReadWriteCreate,  // creates the file when absent
        ReadOnly,         // never creates nor changes anything; the file must exist
    };
    // Another process's write takes milliseconds; this rides out a burst of them.
    static constexpr int kBusyTimeout_ms = 1000;

    SqliteDatabase() = default;

    // Returns the result code; on failure the connection stays closed and errorMessage() says why.
    int open(const std::filesystem::path& file, Access access = Access::ReadWriteCreate,
             int busyTimeout_ms = kBusyTimeout_ms);
    void close() { db_.reset(); }
    bool isOpen() const { return db_ != nullptr; }

    // Runs one or more statements that take no parameters and return no rows we need.
    int exec(std::string_view sql);
    // Leaves `out` invalid when the statement cannot be compiled.
    int prepare(std::string_view sql, SqliteStatement& out);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    // The rowid of the last row inserted.
    std::int64_t lastInsertRowid() const;

    // True when the operating system only let us read the file, or it was opened read-only.
    bool isReadOnly() const;
    void setBusyTimeout(int milliseconds);
    std::string errorMessage() const;

    // The start of one text or blob cell, at most `maxBytes` of it, and the cell's whole size,
    // read without loading the rest: a cell of any size costs only what is read. None when the
    // row is missing or the cell holds no text or blob.
    struct CellStart {
        std::string bytes;
        std::size_t size = 0;
    };
    std::optional<CellStart> readCellStart(const char* table, const char* column, std::int64_t row,
                                           std::size_t maxBytes) const;

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
    std::string openError_;
};

// True for the result codes of a file that is not a database or is damaged.
bool isDamage(int rc);
// True for the result codes of a lock another connection holds.
bool isLock(int rc);

}  // namespace engine::prefs
