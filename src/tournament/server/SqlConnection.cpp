/*
 * Turns the text cells of a result row into typed values and picks the kind of connection from the
 * store's location. A missing or malformed value is reported as StoreUnavailable, like a failure
 * of the database itself.
 */
#include "tournament/server/SqlConnection.h"

#include <charconv>

#include "tournament/server/PostgresConnection.h"
#include "tournament/server/SqliteConnection.h"

namespace tournament {

SqlValue textOrNull(const std::string& text) {
    if (text.empty()) return nullptr;
    return text;
}

SqlValue numberOrNull(const std::optional<std::int64_t>& number) {
    if (!number) return nullptr;
    return *number;
}

const std::string& SqlRow::text(std::size_t column) const {
    // A column past the end throws std::out_of_range from at(), not StoreUnavailable: that is a
    // mismatch between the statement and its reader.
    const std::optional<std::string>& cell = cells.at(column);
    if (!cell) throw StoreUnavailable("the store gave no value where one was due");
    return *cell;
}

std::int64_t SqlRow::integer(std::size_t column) const {
    const std::string& cell = text(column);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell must be a number in range: "42" gives 42, while "42x", "4.5", an empty cell
    // or one too large for 64 bits throws.
    if (error != std::errc() || end != cell.data() + cell.size())
        throw StoreUnavailable("the store gave '" + cell + "' where a number was due");
    return value;
}

std::optional<std::int64_t> SqlRow::optionalInteger(std::size_t column) const {
    if (isNull(column)) return std::nullopt;
    return integer(column);
}

bool isPostgresLocation(std::string_view location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::unique_ptr<SqlConnection> connectStore(const std::string& location) {
    // The prefix alone decides, so any other text, a mistyped scheme included, is opened as an
    // SQLite file name.
    if (isPostgresLocation(location)) return std::make_unique<PostgresConnection>(location);
    return std::make_unique<SqliteConnection>(location);
}

}  // namespace tournament
