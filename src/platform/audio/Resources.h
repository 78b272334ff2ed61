#pragma once
// Resources: clips by resource path ("AudioFiles/g52", "Sounds/pop") from the assets folder, tried
// as .wav then .ogg. A missing clip is none, never an error; loaded clips are kept for reuse.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioBackend;

class Resources {
  public:
    Resources(AudioBackend& backend, std::filesystem::path root);

    std::shared_ptr<AudioClip> loadClip(std::string_view path);
    const std::filesystem::path& root() const { return root_; }

    // The assets folder: $QUILLMERE_ASSETS when set, else "assets" next to the running binary
    // (a build folder), else "share/quillmere" or "share/games/quillmere" beside the binary's
    // folder (an installed game: bin/ or Debian's games/), else "assets" in the working folder.
    static std::filesystem::path defaultRoot();
    // The same search for a binary at `exe`, with `fromEnv` the variable's value (may be null).
    static std::filesystem::path findRoot(const char* fromEnv, const std::filesystem::path& exe,
                                          const std::filesystem::path& workingDir);

  private:
    AudioBackend& backend_;
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache_;
};

}  // namespace engine
