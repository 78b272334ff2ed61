/*
 * Runs the hook that opens the lobby, or logs an error when none is set.
 */
#include "tournament/local/DevicePlatform.h"

#include "platform/log/Log.h"

namespace tournament {

void DevicePlatform::launch() {
    if (!onLaunch_) {
        engine::Log::error("The platform's manager is missing; the lobby cannot open.");
        return;
    }
    onLaunch_();
}

}  // namespace tournament
