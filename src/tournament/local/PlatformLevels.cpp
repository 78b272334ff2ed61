/*
 * Holds two levels in memory and copies them to a SQLite table. Construction opens the file, makes
 * the table if needed and loads both; from then on reads use the fields alone. A setter clamps,
 * changes its field and then stores it, so a failed write loses the level only for later runs.
 */
#include "tournament/local/PlatformLevels.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/SqliteStatement.h"
#include "platform/prefs/SqliteTransaction.h"

namespace tournament {

float PlatformLevels::clampLevel(float level) {
    // NaN fails the comparison and so takes the 0 branch; -0.2 also gives 0, and 1.5 gives 1.
    return level >= 0.0f ? std::min(level, 1.0f) : 0.0f;
}

PlatformLevels::PlatformLevels(std::optional<std::filesystem::path> file) {
    if (!file) return;
    std::error_code error;
    std::filesystem::create_directories(file->parent_path(), error);
    if (db_.open(*file) != SQLITE_OK) {
        engine::Log::warning("The platform's levels are kept in memory: cannot open " +
                             file->string() + " (" + db_.errorMessage() + ")");
        return;
    }
    {
        // Under the write lock: another process starting for the first time may make it too.
        engine::prefs::SqliteTransaction create(db_);
        if (create.begun() == SQLITE_OK &&
            db_.exec(
                "CREATE TABLE IF NOT EXISTS levels (name TEXT PRIMARY KEY, value REAL NOT NULL)") ==
                SQLITE_OK)
            create.commit();
    }
    music_ = load("music", 1);
    sfx_ = load("sfx", 1);
}

float PlatformLevels::load(const char* name, float def) {
    engine::prefs::SqliteStatement select;
    db_.prepare("SELECT CAST(value * 1000000 AS INTEGER) FROM levels WHERE name = ?1", select);
    select.bindText(1, name);
    // A level not stored yet has no row and keeps the default.
    if (select.step() != SQLITE_ROW) return def;
    // Clamped again, since the table may hold a value that no setter wrote.
    return clampLevel(static_cast<float>(select.columnInt64(0)) / 1e6f);
}

void PlatformLevels::store(const char* name, float value) {
    if (!db_.isOpen()) return;
    engine::prefs::SqliteStatement upsert;
    // Kept in millionths: the statement wrapper binds whole numbers and text.
    db_.prepare(
        "INSERT INTO levels (name, value) VALUES (?1, ?2 / 1000000.0) "
        "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
        upsert);
    upsert.bindText(1, name);
    // Adding a half rounds to the nearest millionth, as the cast cuts off the fraction: 0.5
    // becomes 500000. This relies on the value being clamped, as it would round negatives wrongly.
    upsert.bindInt64(2, static_cast<std::int64_t>(value * 1e6f + 0.5f));
    if (upsert.step() != SQLITE_DONE)
        engine::Log::warning(std::string("Cannot keep the platform's ") + name +
                             " level: " + db_.errorMessage());
}

void PlatformLevels::setMusic(float level) {
    music_ = clampLevel(level);
    store("music", music_);
}

void PlatformLevels::setSfx(float level) {
    sfx_ = clampLevel(level);
    store("sfx", sfx_);
}

}  // namespace tournament
