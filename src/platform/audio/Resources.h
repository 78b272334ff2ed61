#pragma once
// Resources: clips by resource path ("AudioFiles/g52", "Sounds/pop") from the assets folder, tried
// as .wav then .ogg. A missing clip is none, never an error; loaded clips are kept for reuse.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace qm {

class AudioBackend;

class Resources {
  public:
    Resources(AudioBackend& backend, std::filesystem::path root);

    std::shared_ptr<AudioClip> loadClip(std::string_view path);
    const std::filesystem::path& root() const { return root_; }

    // The assets folder: $QUILLMERE_ASSETS when set, else "assets" next to the running binary,
    // else "assets" in the working folder.
    static std::filesystem::path defaultRoot();

  private:
    AudioBackend& backend_;
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache_;
};

}  // namespace qm
