#pragma once
// SdlUrlOpener: opens links with the system's browser or store, through SDL.
#include "platform/services/UrlOpener.h"

namespace qm {

class SdlUrlOpener : public UrlOpener {
  public:
    void open(std::string url) override;
};

}  // namespace qm
