#pragma once
// A small tmpfs mounted on a fresh folder, which a test fills and then makes read-only: a disk the
// game may read but never write, even as root (whom file modes do not stop). Mounting needs root;
// a test skips when it cannot (GTEST_SKIP in the caller, after checking mounted()).
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace support {

class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return path_; }
    // From now on nothing in the folder can be written.
    bool makeReadOnly() {
        return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m") == 0;
    }

  private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

}  // namespace support
