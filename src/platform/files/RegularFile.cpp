#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

std::optional<std::string> readRegularFile(const std::filesystem::path& file,
                                           std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO to read would otherwise wait for a writer, forever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes;
    struct stat found {};
    if (::fstat(fd, &found) == 0 && S_ISREG(found.st_mode) && found.st_size >= 0 &&
        static_cast<std::size_t>(found.st_size) <= maxBytes) {
        bytes.emplace(static_cast<std::size_t>(found.st_size), '\0');
        std::size_t done = 0;
        while (done < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                bytes.reset();
                break;
            }
            if (n == 0) {  // cut short while we read: what is there is all there is
                bytes->resize(done);
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return bytes;
}

}  // namespace engine
