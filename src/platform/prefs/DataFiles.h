#pragma once
// The game's other data files live in the folder of the preferences store, so one override
// (QUILLMERE_PREFS or --prefs) moves them all: reminders, the local platform's own database.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

inline constexpr std::string_view kRemindersFileName = "reminders.sqlite3";
inline constexpr std::string_view kPlatformDatabaseFileName = "platform.sqlite3";

// `fileName` in the folder of `prefsFile`; nothing when the preferences live in memory.
inline std::optional<std::filesystem::path> fileBesidePrefs(
    const std::optional<std::filesystem::path>& prefsFile, std::string_view fileName) {
    if (!prefsFile || prefsFile->empty()) return std::nullopt;
    return prefsFile->parent_path() / fileName;
}

}  // namespace engine
