#pragma once
// BrowserDownloads: the page's links beside the canvas (web/page.js): the offered file as a
// download link, an exportable file read from the browser's storage when the player taps its
// link, since the game's files live inside that storage and nowhere the player can reach.
#include "platform/services/Downloads.h"

namespace engine {

class BrowserDownloads : public Downloads {
  public:
    void offer(std::string fileName, std::string bytes) override;
    void withdraw() override;
    void exportable(std::filesystem::path file) override;
};

}  // namespace engine
