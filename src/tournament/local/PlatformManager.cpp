/*
 * Connects the local platform to the scenes: creation adds the lobby and results screens and hooks
 * the platform's launch and return to them, and destruction removes the hooks. Starting a match
 * sets its terms, begins it and loads its scene. When the engine runs on another kind of platform,
 * nothing is hooked and starting a match does nothing.
 */
#include "tournament/local/PlatformManager.h"

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "tournament/local/LocalPlatform.h"
#include "tournament/local/PlatformScreens.h"

namespace tournament {

void PlatformManager::onCreate() {
    if (!becomeSoleInstance(instance)) {
        duplicate_ = true;
        return;
    }
    platform_ = dynamic_cast<LocalPlatform*>(engine().services().platform.get());
    if (platform_ == nullptr) return;
    addScreens(buildLobbyScreen, buildResultsScreen);
    platform_->setOnLaunch([this] { openLobby(); });
    platform_->setOnReturn([this] { openResults(); });
    // The ledger is the player's to take away, whatever device keeps it.
    engine::Downloads* downloads = engine().services().downloads.get();
    if (const std::filesystem::path& ledger = platform_->matchLedger().file();
        downloads != nullptr && !ledger.empty())
        downloads->exportable(ledger);
}

void PlatformManager::onDestroy() {
    if (duplicate_ || platform_ == nullptr) return;
    // The platform outlives its manager: its hooks must not call into a dead one.
    platform_->setOnLaunch(nullptr);
    platform_->setOnReturn(nullptr);
}

void PlatformManager::startMatch(bool practice, int difficulty) {
    // While a scene is loading, a second start would end the match just begun and deal another.
    if (platform_ == nullptr || engine().scenes().loadPending()) return;
    platform_->setMatch(
        {.isCash = !practice, .gameParams = {{"difficult", std::to_string(difficulty)}}});
    const std::uint64_t seed = platform_->beginMatch();
    engine::Log::info("Match seed " + std::to_string(seed));
    engine().scenes().load(scenes.match);
}

}  // namespace tournament
