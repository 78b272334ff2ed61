#pragma once
// SdlShare: the desktop's share sheet puts the text on the clipboard, ready to paste.
// Needs the video subsystem (the window) to be up. `onShared` tells the player (a toast).
#include <functional>

#include "platform/services/Share.h"

namespace engine {

class SdlShare : public Share {
  public:
    void share(std::string subject, std::string text) override;

    std::function<void()> onShared;
};

}  // namespace engine
