/*
 * Keeps a player's token for a platform in a small file named after the platform's URL. Reading
 * checks the token's form, and writing replaces the file through a temporary one, so a reader
 * finds the old token or the new one, not half of one.
 */
#include "tournament/client/DeviceToken.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/crypto/Sha256.h"

namespace tournament {

namespace fs = std::filesystem;

// The name depends on the URL's exact text: with and without a trailing slash are two different
// files.
std::string deviceTokenFileName(const std::string& url) {
    return "platform-token-" + engine::sha256Hex(url).substr(0, 12);
}

std::string readDeviceToken(const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error)) return "";
    std::ifstream in(file);
    std::string token;
    std::getline(in, token);
    // A last line without a newline only sets eof and is accepted. An empty file gets past this
    // test as well, but fails the length check below.
    if (!in && !in.eof()) throw std::runtime_error("cannot read the token file " + file.string());
    if (token.size() != 64 || token.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw std::runtime_error("the token file " + file.string() + " holds no player token");
    return token;
}

void writeDeviceToken(const fs::path& file, const std::string& token) {
    if (readDeviceToken(file) == token) return;
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    // The temporary file sits in the same folder, since rename replaces a file atomically only
    // within one file system.
    const fs::path partial = file.string() + ".partial";
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write the token file " + file.string() + ": " +
                                 std::strerror(errno));
    const std::string line = token + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    // The order matters: rename runs only after a full write and a successful fsync, so the old
    // token stays in place when either fails.
    if (!written || !synced || ::rename(partial.c_str(), file.c_str()) != 0) {
        fs::remove(partial, error);
        throw std::runtime_error("cannot write the token file " + file.string());
    }
}

}  // namespace tournament
