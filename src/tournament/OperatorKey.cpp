/*
 * Finds, checks and, when needed, creates the file that holds the operator's key. Creation ends in
 * the same read as an existing file, so a fresh key passes the same permission and length checks.
 * Failures to read or write the key are thrown as runtime_error with the file's path in the
 * message.
 */
#include "tournament/OperatorKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/prefs/Prefs.h"
#include "tournament/SeedRules.h"

namespace tournament {

namespace fs = std::filesystem;

fs::path defaultDataFile(const std::string& name) {
    const fs::path prefs = engine::Prefs::defaultPath();
    // An empty path is passed on, so that callers don't end up with a bare file name relative to
    // the working directory.
    if (prefs.empty()) return {};
    return prefs.parent_path() / name;
}

fs::path defaultOperatorKeyFile() {
    return defaultDataFile("operator.key");
}

std::string readOperatorKey(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        throw std::runtime_error("cannot read the operator key " + file.string() + ": " +
                                 std::strerror(errno));
    // Any group or other permission bit refuses the file: 0640 fails on the group's read bit, 0600
    // and 0400 pass.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw std::runtime_error("the operator key " + file.string() +
                                 " may be read by other users; chmod 600 it");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) throw std::runtime_error("cannot read the operator key " + file.string());
    std::string key = text.str();
    const auto first = key.find_first_not_of(" \t\r\n");
    const auto last = key.find_last_not_of(" \t\r\n");
    // Trimming removes the newline that readOrCreateOperatorKey writes. A file of blanks only
    // becomes an empty key, which the length check then refuses.
    key = first == std::string::npos ? "" : key.substr(first, last - first + 1);
    if (key.size() < 32)
        throw std::runtime_error("the operator key " + file.string() +
                                 " is shorter than 32 characters");
    return key;
}

std::string readOrCreateOperatorKey(const fs::path& file, bool* created) {
    if (created) *created = false;
    std::error_code error;
    if (!fs::exists(file, error)) {
        // An error here is not examined, because the open below then fails and reports its own
        // reason.
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
        // O_EXCL: two servers starting at once never write two keys over each other.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            // 32 random bytes make 64 hexadecimal digits, well over the 32 characters
            // readOperatorKey demands.
            const std::string key = randomHex(32) + "\n";
            const bool written =
                ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
            const bool synced = ::fsync(fd) == 0;
            ::close(fd);
            if (!written || !synced)
                throw std::runtime_error("cannot write the operator key " + file.string());
            if (created) *created = true;
        } else if (errno != EEXIST) {
            throw std::runtime_error("cannot create the operator key " + file.string() + ": " +
                                     std::strerror(errno));
        }
    }
    return readOperatorKey(file);
}

}  // namespace tournament
