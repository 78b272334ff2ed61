#pragma once
// The score summary as the match scene builds it, over a score manager whose tallies a test sets,
// with the audio manager and the ads manager beside it. A fixed clock stands in for the device's.
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "platform/ui/Label.h"
#include "scenes/SummaryTemplates.h"
#include "shell/adsmanager.h"
#include "shell/audiomanager.h"
#include "summary/Scoresummury.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

class SummaryTest : public EngineTest {
  public:
    // From the summary showing: the last count (and the bests) are done by 5 s, the button has
    // turned its colour by 7 s, and the 45 s wait runs out near 52 s.
    static constexpr double kTally_s = 5.5;
    static constexpr double kButton_s = 7.2;

    static constexpr game::LocalDateTime kToday{2026, 12, 23, 18, 30, 0};

    game::Scoresummury* summary = nullptr;
    game::Scoremanager* scores = nullptr;
    int returns = 0;

    // Practice or paid, as the platform tells the audio manager.
    void build(bool practice = false) {
        platform().setMatch({.isCash = !practice});
        {
            engine::Scene::Batch batch(scene());
            scores = &matchscene::addScoreScene(scene()).manager;
            summary = &game::buildScoreSummary(scene(), {.onReturned = [this] { ++returns; }});
            summary->clock = [] { return kToday; };
            scene().create({.name = "audiomanager"}).add<game::audiomanager>();
            scene().create({.name = "adsmanager"}).add<game::adsmanager>();
        }
        step();  // the managers start: the ads service initialises and loads
        step();
    }
    void tallies(int marks, int bingos, int penalties) {
        scores->gamescore = marks;
        scores->bingoscore = bingos;
        scores->penalties = penalties;
        scores->setScore(marks + bingos + penalties);
        scores->finalscore = marks + bingos + penalties;
    }
    void show() { summary->object().setActive(true); }

    engine::ScriptedPlatform& platform() { return matchscene::platform(engine); }
    engine::RecordingAds& ads() {
        return dynamic_cast<engine::RecordingAds&>(*engine.services().ads);
    }
    engine::Prefs& prefs() { return engine.prefs(); }
    static std::string text(const engine::Ref<engine::Label>& label) { return label->text(); }
};
