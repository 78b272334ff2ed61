/*
 * Ties the platform's launch and return hooks to the lobby and results screens, and turns a chosen
 * tournament or a practice into a loaded match scene. A tournament goes through the platform's
 * join, whose answer starts the match or opens the results; practice needs no answer and loads at
 * once. Both refuse to start while a join is unanswered or a scene load is pending. The deal is
 * begun before loadMatch(), which reads it back for the log.
 */
#include "tournament/client/ServerPlatformManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "tournament/client/ServerPlatform.h"
#include "tournament/client/ServerScreens.h"

namespace tournament {

void ServerPlatformManager::onCreate() {
    if (!becomeSoleInstance(instance)) {
        // Makes onDestroy() leave the platform's hooks alone: they belong to the first instance,
        // which is still in use.
        duplicate_ = true;
        return;
    }
    platform_ = dynamic_cast<ServerPlatform*>(engine().services().platform.get());
    // On another kind of platform the cast gives null; no screens or hooks are set, and enter()
    // and practice() then do nothing.
    if (platform_ == nullptr) return;
    addScreens(buildServerLobbyScreen, buildServerResultsScreen);
    platform_->setOnLaunch([this] { openLobby(); });
    platform_->setOnReturn([this] { openResults(); });
}

void ServerPlatformManager::onDestroy() {
    if (duplicate_ || platform_ == nullptr) return;
    // The platform outlives its manager: its hooks must not call into a dead one.
    platform_->setOnLaunch(nullptr);
    platform_->setOnReturn(nullptr);
}

void ServerPlatformManager::enter(const std::string& tournamentId,
                                  std::function<void(std::string)> onRefused) {
    // A press that comes too early is dropped silently: onRefused is not called for it.
    if (platform_ == nullptr || joining_ || engine().scenes().loadPending()) return;
    joining_ = true;
    const engine::Ref<ServerPlatformManager> self(this);
    platform_->join(
        tournamentId,
        [self](const DealtEntry& dealt) {
            if (!self) return;
            // Cleared before anything else is done with the answer, here and on refusal, so that
            // onRefused may call enter() again.
            self->joining_ = false;
            if (dealt.rejoined) {
                engine::Log::info("Already in tournament " + dealt.tournament.id +
                                  ": its results show");
                self->openResults();
                return;
            }
            engine::Log::info("Joined tournament " + dealt.tournament.id + " as match " +
                              dealt.entry.matchId);
            self->platform_->beginMatch();
            self->loadMatch();
        },
        [self, onRefused = std::move(onRefused)](std::string reason) {
            if (!self) return;
            self->joining_ = false;
            engine::Log::warning("Could not enter the tournament: " + reason);
            if (onRefused) onRefused(std::move(reason));
        });
}

void ServerPlatformManager::practice(int difficulty) {
    if (platform_ == nullptr || joining_ || engine().scenes().loadPending()) return;
    platform_->beginPractice(difficulty);
    loadMatch();
}

void ServerPlatformManager::loadMatch() {
    if (const auto deal = platform_->currentDeal())
        engine::Log::info("Match seed " + std::to_string(deal->seed));
    engine().scenes().load(scenes.match);
}

}  // namespace tournament
