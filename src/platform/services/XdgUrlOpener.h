#pragma once
// XdgUrlOpener: opens links with the desktop's opener program (xdg-open), and tells when it could
// not: the program is not installed, or it found nothing to open the link with (it exits with a
// failure status). It never waits: pump() collects the programs that have ended, and reports each
// failure to `onFailed` with the link and the reason, on the caller's (main) thread.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace engine {

class XdgUrlOpener : public UrlOpener {
  public:
    using Failed = std::function<void(const std::string& url, const std::string& reason)>;

    // `program` is looked up on PATH unless it names a path.
    explicit XdgUrlOpener(Failed onFailed, std::string program = "xdg-open");
    XdgUrlOpener(const XdgUrlOpener&) = delete;
    XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

    void open(std::string url) override;
    void pump() override;
    // Opens whose program has not ended yet (a browser started in the foreground may run long).
    std::size_t running() const { return running_.size(); }

  private:
    struct Running {
        pid_t pid;
        std::string url;
    };
    struct Failure {
        std::string url, reason;
    };

    Failed onFailed_;
    std::string program_;
    std::vector<Running> running_;
    std::vector<Failure> failed_;
};

}  // namespace engine
