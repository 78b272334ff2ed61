#include "app/bots/RoadPilot.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MenuScene.h"
#include "scenes/PlumoraScene.h"
#include "tournament/local/PlatformManager.h"

namespace game {
namespace {

// Long enough for each screen's opening to settle, as a person would wait.
constexpr double kMenuWait_s = 2.2;
constexpr double kScreenWait_s = 1.0;

}  // namespace

void RoadPilot::onCreate() {
    object().scene().dontDestroyOnLoad(object());
}

bool RoadPilot::press(const char* name) {
    engine::SceneObject* o = object().scene().find(name);
    if (o == nullptr) return false;
    const engine::RectTransform* rect = o->get<engine::RectTransform>();
    if (rect == nullptr) return false;
    engine().input().click(rect->worldCenter());
    return true;
}

void RoadPilot::arrived(const std::string& scene) {
    arrived_s_ = engine().clock().unscaledTime();
    step_ = 0;
    if (scene == kPlumoraSceneName) {
        auto& player = object().scene().create({.name = "MatchBot"}).add<MatchBot>();
        player.profile = bot;
    } else if (scene == tournament::PlatformScenes{}.results) {
        ++played_;
        engine::Log::info("Autoplay: match " + std::to_string(played_) + " of " +
                          std::to_string(matches) + " played");
    }
}

void RoadPilot::onUpdate() {
    engine::SceneManager& scenes = engine().scenes();
    const std::string& scene = scenes.currentName();
    if (scenes.loadCount() != seenLoads_) {
        seenLoads_ = scenes.loadCount();
        arrived(scene);
    }
    const double waited_s = engine().clock().unscaledTime() - arrived_s_;
    // A house ad covers whatever screen it opened over (the results, or the menu they led to)
    // until its CLOSE is pressed; the button turns live once its countdown has run.
    if (object().scene().find("HouseAd") != nullptr) {
        const double now_s = engine().clock().unscaledTime();
        if (now_s - adPressed_s_ >= kScreenWait_s && press("Close")) adPressed_s_ = now_s;
        return;
    }
    const tournament::PlatformScenes names;
    if (scene == kMenuSceneName) {
        if (waited_s < kMenuWait_s) return;
        if (played_ >= matches) {
            engine().quit();
            return;
        }
        // A panel over the menu closes first; play is pressed once per visit.
        if (press("CloseWelcome") || press("RateLater")) {
            arrived_s_ = engine().clock().unscaledTime() - kMenuWait_s + 0.6;
            return;
        }
        if (step_ == 0 && press("PlayButton")) step_ = 1;
    } else if (scene == names.lobby) {
        if (waited_s < kScreenWait_s * (step_ + 1)) return;
        // A platform server's lobby lists its tournaments once the server has answered; the
        // pilot enters the first one, and practises where there is none.
        if (step_ == 0 && object().scene().find("Loading") != nullptr) return;
        if (step_ == 0 && (press("Tournament0") || press("PracticeButton")))
            step_ = 1;
        else if (step_ == 1 && press("StartButton"))
            step_ = 2;
    } else if (scene == names.results) {
        // Pressed again every 1.5 s: a house ad over the results takes the first presses.
        if (waited_s < kScreenWait_s * 1.5 * (step_ + 1)) return;
        if (press("ContinueButton")) ++step_;
    }
}

}  // namespace game
