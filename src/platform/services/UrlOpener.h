#pragma once
// Opens a link in the system's browser or store. Opening may fail after open() returned (no
// browser on the machine): an opener that can tell collects such outcomes in pump(), which the
// engine calls once a frame on the main thread.
// The headless desktop writes the address to standard output; the recording stand-in keeps it.
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void open(std::string url) = 0;
    virtual void pump() {}
};

class DesktopUrlOpener : public UrlOpener {
  public:
    void open(std::string url) override;
};

class RecordingUrlOpener : public UrlOpener {
  public:
    void open(std::string url) override;
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace engine
