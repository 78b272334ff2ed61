/*
 * Builds an engine around a counted match platform, loads the match scene on it and steps frames
 * until the scene hands back. The constructor does all the wiring, and its order matters:
 * services, engine, scene hooks, then the load. Either play method then drives the frames, and
 * both watch returned_, which the hand-back hook sets.
 */
#include "app/replay/HeadlessMatch.h"

#include "app/commands/ScoreProgress.h"
#include "platform/backend/headless/TapeRunner.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Services.h"
#include "scenes/PlumoraScene.h"
#include "shell/PreferenceKeys.h"
#include "tournament/local/HouseAds.h"
#include "tournament/local/LocalPlatform.h"

namespace game {

HeadlessMatch::HeadlessMatch(const MatchStream& stream, engine::MatchInfo info,
                             const HeadlessSettings& settings) {
    auto counting = makeMatchPlatform(stream, std::move(info), settings);
    // Taken before the owner moves into the services; the object itself stays put, so the pointer
    // holds as long as they do.
    platform_ = counting.get();

    auto services = std::make_unique<engine::Services>(engine::Services::recording());
    services->platform = std::move(counting);
    if (settings.houseAds) services->ads = std::make_unique<tournament::HouseAds>();
    engine::EngineConfig config;
    config.services = std::move(services);
    config.prefsFile = settings.prefsFile;
    config.prefsMerges = PreferenceKeys::merges();
    // Cosmetic randomness follows the match too, so a replay is the same frame for frame.
    if (stream.seed) config.randomSeed = *stream.seed;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    runner_ = std::make_unique<engine::HeadlessRunner>(*engine_);

    registerPlumoraScene(engine_->scenes(), {.onReturnToPlatform =
                                                 [this] {
                                                     returned_ = true;
                                                     engine_->quit();
                                                 },
                                             .matchTime_s = settings.matchTime_s});
    // Last chance to change what the scene's creation hooks will find, since load runs them.
    if (settings.beforeBuild) settings.beforeBuild(*engine_);
    engine_->scenes().load(kPlumoraSceneName);
    // A scripted or server platform fails this cast and gets no score progress; the scene must be
    // loaded first.
    if (auto* local = dynamic_cast<tournament::LocalPlatform*>(&platform_->inner()))
        ScoreProgress::addTo(engine_->scene(), *local);
}

// maxFrames is compared with the runner's running total, not with this call's frames: after a stop
// at 600, playToEnd(900) runs at most 300 more.
bool HeadlessMatch::playToEnd(long maxFrames) {
    while (!returned_ && runner_->framesRun() < maxFrames && !engine_->quitRequested())
        runner_->run(1);
    return returned_;
}

bool HeadlessMatch::playTape(const engine::InputTape& tape) {
    engine::TapeRunner tapeRunner(*engine_, tape);
    while (!returned_ && tapeRunner.step())
        ++tapeFrames_;
    return returned_;
}

}  // namespace game
