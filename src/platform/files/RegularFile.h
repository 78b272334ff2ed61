#pragma once
// Reading a file the game keeps for itself (a cache, a counter) when whatever may sit at its name
// must neither hang nor fool it: only a regular file is read, and opening never waits, so a FIFO,
// a device or a socket at the name (or at the end of its links) reads as nothing at all.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes; none when it is missing, unreadable, not a regular file or larger than
// `maxBytes`.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
