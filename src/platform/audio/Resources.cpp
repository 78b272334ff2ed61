#include "platform/audio/Resources.h"

#include <cstdlib>
#include <system_error>

#include "platform/audio/AudioBackend.h"

namespace qm {

Resources::Resources(AudioBackend& backend, std::filesystem::path root)
    : backend_(backend), root_(std::move(root)) {}

std::shared_ptr<AudioClip> Resources::loadClip(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    // Resource paths name files inside the assets folder only.
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute() || path.find("..") != std::string_view::npos) {
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path file = root_ / relative;
        file += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            clip = backend_.load(file, std::string(path));
            if (clip) break;
        }
    }
    if (clip) cache_.emplace(std::string(path), clip);
    return clip;
}

std::filesystem::path Resources::defaultRoot() {
    if (const char* env = std::getenv("QUILLMERE_ASSETS"); env != nullptr && *env != '\0') {
        return env;
    }
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return std::filesystem::current_path(ec) / "assets";
}

}  // namespace qm
