#pragma once
// A FIFO's reader for tests. It opens the FIFO for reading and writing at once, so it never waits
// for a writer and a writer never waits for it, and drains it on a thread of its own while the
// test runs: whatever the code under test does with the FIFO's name, the test cannot hang.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace support {

class FifoTap {
  public:
    explicit FifoTap(const std::filesystem::path& fifo)
        : fd_(::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)), thread_([this] {
              while (!done_) {
                  pollfd p{fd_, POLLIN, 0};
                  if (::poll(&p, 1, 20) > 0) drain();
              }
          }) {}
    FifoTap(const FifoTap&) = delete;
    FifoTap& operator=(const FifoTap&) = delete;
    ~FifoTap() {
        stop();
        if (fd_ >= 0) ::close(fd_);
    }

    bool isOpen() const { return fd_ >= 0; }
    // Everything written into the FIFO; call it once the writer is done.
    std::string finish() {
        stop();
        drain();
        return got_;
    }

  private:
    void stop() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
    }
    void drain() {
        char buffer[1 << 16];
        for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            got_.append(buffer, static_cast<std::size_t>(n));
    }

    int fd_;
    std::atomic<bool> done_{false};
    std::string got_;
    std::thread thread_;
};

}  // namespace support
