#pragma once
// The local platform's own music and effects levels, kept in its database (the table "levels"
// of "platform.sqlite3" beside the preferences), apart from the game's stored levels. Without a
// file, or when it cannot be opened, they live in memory for the run.
#include <filesystem>
#include <optional>

#include "platform/prefs/SqliteDatabase.h"

namespace tournament {

class PlatformLevels {
  public:
    explicit PlatformLevels(std::optional<std::filesystem::path> file = std::nullopt);

    float music() const { return music_; }
    float sfx() const { return sfx_; }
    // Stored at once; values are clamped to [0, 1] (NaN reads as silence).
    void setMusic(float level);
    void setSfx(float level);

    static float clampLevel(float level);

  private:
    float load(const char* name, float def);
    void store(const char* name, float value);

    engine::prefs::SqliteDatabase db_;
    float music_ = 1, sfx_ = 1;
};

}  // namespace tournament
