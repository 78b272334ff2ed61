#include "platform/files/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 64;
// Room left in a file name for the temporary's dot and suffix (names hold 255 bytes).
constexpr std::size_t kLongestBase = 200;

std::string randomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string suffix(10, ' ');
    for (char& c : suffix)
        c = kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

// This process's standard output or error when `found` is the file behind it (reached as
// /dev/stdout, or by its name while it is redirected there); -1 otherwise.
int standardOutputAt(const struct stat& found) {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat open {};
        if (::fstat(fd, &open) == 0 && open.st_dev == found.st_dev && open.st_ino == found.st_ino)
            return fd;
    }
    return -1;
}

// The rename itself is only durable once the folder is synced; a folder that cannot be synced
// still holds the file, so this is best effort.
void syncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

class OutputFile::Buffer : public std::streambuf {
  public:
    explicit Buffer(OutputFile& file) : file_(file) { reset(); }

  protected:
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

  private:
    bool drain() {
        const bool written = file_.write({pbase(), static_cast<std::size_t>(pptr() - pbase())});
        reset();
        return written;
    }
    void reset() { setp(bytes_.data(), bytes_.data() + bytes_.size()); }

    OutputFile& file_;
    std::array<char, 1 << 16> bytes_;
};

OutputFile::OutputFile(const fs::path& target, Others others) {
    open(target, others);
}

OutputFile::~OutputFile() {
    if (committed_) return;
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::open(const fs::path& target, Others others) {
    if (target.empty()) return fail("open", "no file name");
    struct stat named {};
    if (::lstat(target.c_str(), &named) != 0) {
        if (errno != ENOENT) return fail("open", errno);
        return createBeside(target);  // a new file
    }
    struct stat found = named;
    if (S_ISLNK(named.st_mode) && ::stat(target.c_str(), &found) != 0) {
        if (errno == ENOENT) return fail("open", "a symbolic link to nothing");
        return fail("open", errno);
    }
    if (S_ISDIR(found.st_mode)) return fail("open", EISDIR);
    if (!S_ISREG(found.st_mode) && others == Others::Refused)
        return fail("open", "not a regular file");
    if (const int standard = standardOutputAt(found); standard >= 0) {
        // Written through the process's own descriptor, so it lands where the next line printed
        // would, and nothing printed is overwritten or lost with a replaced file.
        fd_ = ::fcntl(standard, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0) fail("open", errno);
        return;
    }
    if (!S_ISREG(found.st_mode)) {
        // A device, a FIFO, a terminal: it is the reader, not a file to replace.
        fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) fail("open", errno);
        return;
    }
    fs::path final = target;
    if (S_ISLNK(named.st_mode)) {
        // The link's own folder may not be the file's: the temporary must sit beside the file.
        char* resolved = ::realpath(target.c_str(), nullptr);
        if (resolved == nullptr) return fail("open", errno);
        final = resolved;
        std::free(resolved);
    }
    createBeside(final);
    if (fd_ < 0) return;
    if (::fchmod(fd_, found.st_mode & 07777) != 0) return fail("open", errno);
    // Only root may give a file away: for anyone else the file keeps its mode alone.
    if (::fchown(fd_, found.st_uid, found.st_gid) != 0 && errno != EPERM) fail("open", errno);
}

void OutputFile::createBeside(const fs::path& final) {
    final_ = final;
    const fs::path folder = final.parent_path();
    const std::string base = "." + final.filename().string().substr(0, kLongestBase) + ".";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path name = folder / (base + randomSuffix());
        // O_EXCL and O_NOFOLLOW: a name someone else made (a planted link too) is never used.
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = name;
            return;
        }
        if (errno != EEXIST) return fail("open", errno);
    }
    fail("open", EEXIST);
}

void OutputFile::fail(const std::string& step, const std::string& reason) {
    if (failure_.empty()) failure_ = step + ": " + reason;
}

void OutputFile::fail(const std::string& step, int error) {
    fail(step, std::strerror(error));
}

bool OutputFile::write(std::string_view bytes) {
    if (failed()) return false;
    if (fd_ < 0) {
        fail("write", EBADF);
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail("write", n < 0 ? errno : EIO);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::ostream& OutputFile::stream() {
    if (!stream_) {
        buffer_ = std::make_unique<Buffer>(*this);
        stream_ = std::make_unique<std::ostream>(buffer_.get());
    }
    return *stream_;
}

bool OutputFile::commit() {
    if (committed_) return !failed();
    committed_ = true;
    if (stream_) stream_->flush();
    if (fd_ >= 0) {
        // Synced before the rename: after a crash the name holds the old file or the new, whole.
        if (!temporary_.empty() && !failed() && ::fsync(fd_) != 0) fail("sync", errno);
        if (::close(fd_) != 0) fail("close", errno);
        fd_ = -1;
    }
    if (temporary_.empty()) return !failed();
    if (!failed() && ::rename(temporary_.c_str(), final_.c_str()) != 0) fail("rename", errno);
    if (failed()) {
        ::unlink(temporary_.c_str());
        return false;
    }
    syncFolder(final_.parent_path());
    return true;
}

std::string OutputFile::writeWhole(const fs::path& target, std::string_view bytes, Others others) {
    OutputFile file(target, others);
    file.write(bytes);
    file.commit();
    return file.failure();
}

}  // namespace engine
