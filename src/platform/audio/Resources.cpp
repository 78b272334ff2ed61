/*
 * Turns resource paths into clips through a cache, and finds the folder they live in. loadClip()
 * refuses paths that could leave the root, then tries each extension on disk.
 */
#include "platform/audio/Resources.h"

#include <cstdlib>
#include <system_error>

#include "platform/audio/AudioBackend.h"

namespace engine {

Resources::Resources(AudioBackend& backend, std::filesystem::path root)
    : backend_(backend), root_(std::move(root)) {}

std::shared_ptr<AudioClip> Resources::loadClip(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    // Resource paths name files inside the assets folder only.
    const std::filesystem::path relative(path);
    // Any ".." is refused, even inside a name such as "a..b".
    if (path.empty() || relative.is_absolute() || path.find("..") != std::string_view::npos) {
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path file = root_ / relative;
        // Appends rather than replaces: "Sounds/pop" becomes "Sounds/pop.wav", and a dot already
        // in the name survives.
        file += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            clip = backend_.load(file, std::string(path));
            // A .wav the backend cannot load falls through to the .ogg.
            if (clip) break;
        }
    }
    // Misses are not cached, so a missing clip is looked for on disk again at each request.
    if (clip) cache_.emplace(std::string(path), clip);
    return clip;
}

std::filesystem::path Resources::defaultRoot() {
    // Either lookup may fail; an unknown binary or working folder is an empty path.
    std::error_code exeError, cwdError;
    return findRoot(std::getenv("QUILLMERE_ASSETS"),
                    std::filesystem::read_symlink("/proc/self/exe", exeError),
                    std::filesystem::current_path(cwdError));
}

std::filesystem::path Resources::findRoot(const char* fromEnv, const std::filesystem::path& exe,
                                          const std::filesystem::path& workingDir) {
    // Taken as given, without checking that the folder exists; an empty value counts as unset.
    if (fromEnv != nullptr && *fromEnv != '\0') return fromEnv;
    if (!exe.empty()) {
        // For /usr/bin/game, bin is /usr/bin and share is /usr/share.
        const std::filesystem::path bin = exe.parent_path(), share = bin.parent_path() / "share";
        for (const auto& candidate :
             {bin / "assets", share / "quillmere", share / "games" / "quillmere"}) {
            std::error_code ec;
            if (std::filesystem::is_directory(candidate, ec)) return candidate;
        }
    }
    // The last resort is not checked either.
    return workingDir / "assets";
}

}  // namespace engine
