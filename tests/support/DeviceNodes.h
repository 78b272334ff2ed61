#pragma once
// Devices for tests of what the game writes, made inside the test's own folder so that a writer
// gone wrong replaces a copy, never the machine's /dev/null or /dev/full. Making a device node
// takes root; without it, fullDevice() falls back to /dev/full itself, which nobody else may
// replace anyway.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <optional>

namespace support {

// A character device node `major:minor` at `file`; none when the system does not allow it.
inline std::optional<std::filesystem::path> makeCharDevice(const std::filesystem::path& file,
                                                           unsigned major, unsigned minor) {
    if (::mknod(file.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0) return std::nullopt;
    return file;
}

// A device where every write fails for want of space (Linux's "full", 1:7).
inline std::filesystem::path fullDevice(const std::filesystem::path& folder) {
    const auto made = makeCharDevice(folder / "full", 1, 7);
    return made ? *made : std::filesystem::path("/dev/full");
}

}  // namespace support
