// The browser's reminders stay off for now: with no notifier a due reminder is logged, as on a
// desktop with no notification service. (The page's Notifications API goes here, used once the
// player allows it.)
#include "platform/services/Notifications.h"

namespace engine {

std::unique_ptr<DesktopNotifier> systemNotifier() {
    return nullptr;
}

}  // namespace engine
