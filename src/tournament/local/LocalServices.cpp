/*
 * Builds a new set of services on each call, so two calls give two separate platforms, each
 * starting with no match open and its ledger in memory until it is given one with a file.
 */
#include "tournament/local/LocalServices.h"

#include <memory>
#include <optional>

#include "tournament/local/HouseAds.h"
#include "tournament/local/LocalPlatform.h"

namespace tournament {

engine::Services localServices() {
    return engine::Services{
        .platform = std::make_unique<LocalPlatform>(),
        .haptics = std::make_unique<engine::DesktopHaptics>(),
        .share = std::make_unique<engine::DesktopShare>(),
        .url = std::make_unique<engine::DesktopUrlOpener>(),
        .ads = std::make_unique<HouseAds>(),
        .notifications = std::make_unique<engine::DesktopNotifications>(std::nullopt),
        .downloads = std::make_unique<engine::DesktopDownloads>()};
}

}  // namespace tournament
