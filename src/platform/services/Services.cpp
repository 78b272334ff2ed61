/*
 * Builds the two ready-made service bundles. Both fill every member, so a fresh bundle has no null
 * service.
 */
#include "platform/services/Services.h"

#include "platform/services/HouseAds.h"
#include "platform/services/LocalPlatform.h"
#include "platform/services/ScriptedPlatform.h"

namespace qm {

Services Services::recording() {
    // Kept as the concrete type until the constant is set, because the move below leaves this
    // pointer null. Without a constant the stream would be empty and the first randomValue() would
    // throw.
    auto platform = std::make_unique<ScriptedPlatform>();
    platform->setConstant(0.0f);
    return Services{.platform = std::move(platform),
                    .haptics = std::make_unique<RecordingHaptics>(),
                    .share = std::make_unique<RecordingShare>(),
                    .url = std::make_unique<RecordingUrlOpener>(),
                    .ads = std::make_unique<RecordingAds>(),
                    .notifications = std::make_unique<RecordingNotifications>()};
}

Services Services::desktop() {
    return Services{.platform = std::make_unique<LocalPlatform>(),
                    .haptics = std::make_unique<DesktopHaptics>(),
                    .share = std::make_unique<DesktopShare>(),
                    .url = std::make_unique<DesktopUrlOpener>(),
                    .ads = std::make_unique<HouseAds>(),
                    .notifications = std::make_unique<DesktopNotifications>(std::nullopt)};
}

}  // namespace qm
