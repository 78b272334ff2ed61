/*
 * Sets up play against a platform server: options that clash with one are turned away with a
 * reason, an adapter is built for the URL with the token kept for it, and a ServerPlay then joins
 * a submission queue and a match keeper to that adapter. The manager placed in the engine's scene
 * holds the address of this object's queue, so the ServerPlay has to live as long as that manager
 * may use it.
 */
#include "app/commands/ServerPlay.h"

#include "app/replay/TournamentKeeper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataFiles.h"
#include "scenes/MenuScene.h"
#include "scenes/PlumoraScene.h"
#include "tournament/client/DeviceToken.h"
#include "tournament/client/ServerPlatform.h"
#include "tournament/client/ServerPlatformManager.h"
#include "tournament/client/SubmissionQueue.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The match clock every tournament's record must show.
constexpr float kTournamentClock_s = 120;

}  // namespace

std::optional<std::string> ServerPlay::refusal(const PlayOptions& o) {
    if (o.seed) return "--seed: a platform server deals the seed of its tournaments";
    if (o.scene == kPlumoraSceneName)
        return "--scene " + o.scene + ": a platform server's matches start from its lobby";
    // An exact float comparison is enough, as 120 has an exact float form; 119.5 or 121 is
    // refused.
    if (o.matchTime_s != kTournamentClock_s)
        return "--match-time: a tournament's matches run the platform's 120 s clock";
    if (o.submitFailures > 0) return "--submit-failures: only the local platform fails on request";
    return std::nullopt;
}

std::unique_ptr<tournament::ServerPlatform> ServerPlay::platformFor(
    const std::string& url, const std::optional<fs::path>& prefsFile) {
    const std::optional<fs::path> tokenFile =
        engine::fileBesidePrefs(prefsFile, tournament::deviceTokenFileName(url));
    auto platform = std::make_unique<tournament::ServerPlatform>(
        url, tokenFile ? tournament::readDeviceToken(*tokenFile) : "");
    // With no file to keep it in, no token is read and none is written back.
    if (tokenFile) {
        // The path is captured by value because the callback outlives this function's locals.
        platform->setOnToken([file = *tokenFile](const std::string& token) {
            try {
                tournament::writeDeviceToken(file, token);
            } catch (const std::exception& e) {
                // The player plays on; the next run is a new player, as with --memory-prefs.
                engine::Log::warning(std::string(e.what()) + ": this device's player is not kept");
            }
        });
    }
    return platform;
}

struct ServerPlay::Parts {
    Parts(tournament::ServerPlatform& platform, const std::string& url,
          std::optional<fs::path> folder)
        : queue(platform, url, std::move(folder)), keeper(platform, queue) {}

    // Declared before the keeper, which is built with a reference to it: members are constructed
    // in this order and destroyed in reverse.
    tournament::SubmissionQueue queue;
    TournamentKeeper keeper;
};

ServerPlay::ServerPlay(tournament::ServerPlatform& platform, const std::string& url,
                       const std::optional<fs::path>& prefsFile)
    : parts_(std::make_unique<Parts>(platform, url,
                                     engine::fileBesidePrefs(prefsFile, kSubmissionsFolder))) {
    parts_->queue.resendKept();
}

// Defaulted here, where Parts is complete, since unique_ptr needs the full type to delete it.
ServerPlay::~ServerPlay() = default;

MatchKeeper& ServerPlay::keeper() {
    return parts_->keeper;
}

void ServerPlay::addManager(engine::Engine& engine) {
    auto& manager =
        engine.scene().create({.name = "PlatformManager"}).add<tournament::ServerPlatformManager>();
    manager.scenes = {.match = kPlumoraSceneName, .menu = kMenuSceneName};
    manager.submissions = &parts_->queue;
}

}  // namespace game
