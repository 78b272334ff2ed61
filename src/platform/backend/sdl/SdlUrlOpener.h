#pragma once
// SdlUrlOpener: opens links with the desktop's opener (XdgUrlOpener: SDL's own would start it
// and never hear that it failed). When a link cannot be opened, it logs why, puts the address on
// the clipboard for the player to paste (the video subsystem must be up), and tells `onFailed`,
// with whether the copy worked.
#include <functional>
#include <string>

#include "platform/services/XdgUrlOpener.h"

namespace engine {

class SdlUrlOpener : public UrlOpener {
  public:
    using Failed = std::function<void(const std::string& url, bool copied)>;

    explicit SdlUrlOpener(Failed onFailed, std::string program = "xdg-open");

    void open(std::string url) override { opener_.open(std::move(url)); }
    void pump() override { opener_.pump(); }

  private:
    void failed(const std::string& url, const std::string& reason);

    Failed onFailed_;
    XdgUrlOpener opener_;
};

}  // namespace engine
