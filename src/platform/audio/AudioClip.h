#pragma once
// AudioClip: a loaded sound. `data` is the backend's own decoded form (none for the silent one).
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;  // the resource path it was loaded by, such as "AudioFiles/g52"
    std::filesystem::path file;
    std::shared_ptr<void> data;
};

}  // namespace engine
