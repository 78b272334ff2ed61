#pragma once
// The temporary files an OutputFile left beside `file` (".NAME.xxxxxxxxxx"): after a write,
// whether it succeeded or failed, there must be none.
#include <filesystem>
#include <string>
#include <vector>

namespace support {

inline std::vector<std::string> temporariesBeside(const std::filesystem::path& file) {
    std::vector<std::string> found;
    const std::string prefix = "." + file.filename().string() + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    return found;
}

}  // namespace support
