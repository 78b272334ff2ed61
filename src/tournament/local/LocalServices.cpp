#include "tournament/local/LocalServices.h"

#include <memory>
#include <optional>

#include "tournament/local/HouseAds.h"
#include "tournament/local/LocalPlatform.h"

namespace qm {

Services localServices() {
    return Services{.platform = std::make_unique<LocalPlatform>(),
                    .haptics = std::make_unique<DesktopHaptics>(),
                    .share = std::make_unique<DesktopShare>(),
                    .url = std::make_unique<DesktopUrlOpener>(),
                    .ads = std::make_unique<HouseAds>(),
                    .notifications = std::make_unique<DesktopNotifications>(std::nullopt)};
}

}  // namespace qm
