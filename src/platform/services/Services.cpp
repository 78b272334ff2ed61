/*
 * Assembles a full set of services that record or follow a script instead of reaching the system.
 */
#include "platform/services/Services.h"

#include "platform/services/ScriptedPlatform.h"

namespace engine {

Services Services::recording() {
    auto platform = std::make_unique<ScriptedPlatform>();
    // A new ScriptedPlatform has neither list nor constant, so without this the first draw would
    // throw.
    platform->setConstant(0.0f);
    return Services{.platform = std::move(platform),
                    .haptics = std::make_unique<RecordingHaptics>(),
                    .share = std::make_unique<RecordingShare>(),
                    .url = std::make_unique<RecordingUrlOpener>(),
                    .ads = std::make_unique<RecordingAds>(),
                    .notifications = std::make_unique<RecordingNotifications>(),
                    .downloads = std::make_unique<RecordingDownloads>()};
}

}  // namespace engine
