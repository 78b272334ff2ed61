/*
 * Reports the running score to the local platform while a match is played. A fresh component is
 * added each time the match scene loads; it reads the score every frame, passes on changes at a
 * limited rate, and sends a last unsent score when it is destroyed.
 */
#include "app/commands/ScoreProgress.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "scenes/PlumoraScene.h"
#include "scoring/Scoremanager.h"
#include "summary/Scoresummury.h"
#include "tournament/local/LocalPlatform.h"

namespace game {

void ScoreProgress::addTo(engine::Scene& scene, tournament::LocalPlatform& platform) {
    scene.create({.name = "ScoreProgress"}).add<ScoreProgress>().platform = &platform;
}

void ScoreProgress::followMatches(engine::Engine& engine, tournament::LocalPlatform& platform) {
    engine.scenes().loaded.subscribe(&platform, [&engine, &platform](const std::string& scene) {
        if (scene == kPlumoraSceneName) addTo(engine.scene(), platform);
    });
}

void ScoreProgress::onUpdate() {
    const Scoremanager* scores = Scoremanager::instance.get();
    if (scores == nullptr) return;
    seen_ = scores->score();
    if (told_ == seen_) return;
    const auto now = std::chrono::steady_clock::now();
    // A change that comes too early is not lost, since seen_ keeps the latest: if 10 was just told
    // and 20 and 30 follow before next_, the first update after it tells 30.
    if (now < next_) return;
    next_ = now + kEvery_s;
    tell(*seen_);
}

void ScoreProgress::onDestroy() {
    // The last frame's score: the score manager may already be gone as the scene is torn down.
    if (seen_ && told_ != seen_) tell(*seen_);
}

void ScoreProgress::tell(std::int32_t score) {
    told_ = score;
    if (platform != nullptr) platform->matchScore(Scoresummury::ScoreText(score));
}

}  // namespace game
