#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace engine::prefs {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

int SqliteStatement::bindInt64(int index, std::int64_t value) {
    return sqlite3_bind_int64(statement_.get(), index, value);
}

int SqliteStatement::bindText(int index, std::string_view value) {
    // The explicit length keeps embedded NULs; SQLite copies the bytes, so `value` may die after.
    return sqlite3_bind_text64(statement_.get(), index, value.data(), value.size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::step() {
    return sqlite3_step(statement_.get());
}

int SqliteStatement::reset() {
    sqlite3_clear_bindings(statement_.get());
    return sqlite3_reset(statement_.get());
}

int SqliteStatement::columnType(int column) const {
    return sqlite3_column_type(statement_.get(), column);
}

std::int64_t SqliteStatement::columnInt64(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string SqliteStatement::columnText(int column) const {
    // Careful: the text pointer must be fetched before the byte count, as SQLite documents.
    const unsigned char* text = sqlite3_column_text(statement_.get(), column);
    const int bytes = sqlite3_column_bytes(statement_.get(), column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

}  // namespace engine::prefs
