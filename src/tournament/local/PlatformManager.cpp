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
    engine::SceneManager& all = engine().scenes();
    if (!all.has(scenes.lobby))
        all.add(scenes.lobby, [](engine::Scene& s) { buildLobbyScreen(s); });
    if (!all.has(scenes.results))
        all.add(scenes.results, [](engine::Scene& s) { buildResultsScreen(s); });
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

bool PlatformManager::lobbyOpen() const {
    return engine().scenes().currentName() == scenes.lobby;
}

void PlatformManager::openLobby() {
    engine::SceneManager& all = engine().scenes();
    // A second press of play (or a press while the lobby loads) must not open a second lobby.
    if (lobbyOpen() || all.loadPending()) {
        engine::Log::info("The lobby is already opening");
        return;
    }
    engine::Log::info("The platform's lobby opens");
    all.load(scenes.lobby);
}

void PlatformManager::startMatch(bool practice, int difficulty) {
    if (platform_ == nullptr || engine().scenes().loadPending()) return;
    platform_->setMatch(
        {.isCash = !practice, .gameParams = {{"difficult", std::to_string(difficulty)}}});
    const std::uint64_t seed = platform_->beginMatch();
    engine::Log::info("Match seed " + std::to_string(seed));
    engine().scenes().load(scenes.match);
}

void PlatformManager::openResults() {
    engine::Log::info("The platform's results show");
    engine().scenes().load(scenes.results);
}

void PlatformManager::openMenu() {
    if (engine().scenes().loadPending()) return;
    engine().scenes().load(scenes.menu);
}

}  // namespace tournament
