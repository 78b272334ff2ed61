#pragma once
// BrowserShare: the browser's share sheet (the Web Share API) where the browser has one, and the
// clipboard otherwise or when the sheet cannot open; a sheet the player closes shares nothing.
// Both answer later: pump() logs each outcome and calls `onShared` after a copy to the
// clipboard, as the desktop's share does (the sheet itself shows the player what happened).
#include <functional>

#include "platform/services/Share.h"

namespace engine {

class BrowserShare : public Share {
  public:
    void share(std::string subject, std::string text) override;
    void pump() override;

    std::function<void()> onShared;
};

}  // namespace engine
