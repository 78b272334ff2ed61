#pragma once
// BrowserLinkOpener: opens a link in a new tab, cut off from the game's page (its opener cleared,
// so the page it opens cannot reach back). A tab the browser refuses (a pop-up blocker) is the
// desktop's failure with no opener program: the address goes to the clipboard, the reason to the
// log, and `onFailed` hears it from pump(), with whether the copy worked.
#include <functional>
#include <string>

#include "platform/services/UrlOpener.h"

namespace engine {

class BrowserLinkOpener : public UrlOpener {
  public:
    using Failed = std::function<void(const std::string& url, bool copied)>;

    explicit BrowserLinkOpener(Failed onFailed) : onFailed_(std::move(onFailed)) {}

    void open(std::string url) override;
    void pump() override;

  private:
    Failed onFailed_;
};

}  // namespace engine
