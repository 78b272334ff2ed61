/*
 * Small helpers for the platform's screens: the time, the way to the menu and the fair play facts.
 */
#include "tournament/client/ServerScreens.h"

#include <chrono>

#include "tournament/Tournament.h"
#include "tournament/client/ServerPlatformManager.h"

namespace tournament::server_screens {

// Wall-clock time since the epoch, comparable with a tournament's closing time; a steady clock
// would not be.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void openMenu() {
    // Without a living manager this does nothing.
    if (ServerPlatformManager* m = ServerPlatformManager::instance.get()) m->openMenu();
}

// The seed is left out until the tournament is closed.
FairPlayFacts fairPlayOf(const Tournament& t, std::string intro) {
    return {.intro = std::move(intro),
            .idCaption = "TOURNAMENT",
            .id = t.id,
            .commitment = t.commitment,
            .seed = t.closed ? std::optional<std::uint64_t>(t.seed) : std::nullopt,
            .untilRevealed = "revealed when it closes"};
}

}  // namespace tournament::server_screens
