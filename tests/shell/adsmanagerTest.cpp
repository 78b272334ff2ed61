/*
 * Drives the ads manager against a recording ad service and reads back its requests, finished
 * shows, log lines and stored counters. The service answers on later frames and a shown placement
 * is loaded again about a second afterwards, so the tests advance time between a call and its
 * check. Stored values and faults have to be in place before the manager starts. The click count
 * and the reward counters live in the preferences, which is where most results are checked.
 */
#include "shell/adsmanager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using engine::LogLevel;

class AdsManagerTest : public EngineTest {
  public:
    engine::RecordingAds& ads() {
        // The cast to a reference throws if the engine holds another kind of ad service, so a
        // wrong setup fails here rather than at a later check.
        return dynamic_cast<engine::RecordingAds&>(*engine.services().ads);
    }
    adsmanager& add(std::string name = "adsmanager") {
        return scene().create({.name = std::move(name)}).add<adsmanager>();
    }
    // Creation, start (initialise), and the service's answers (init, then both loads).
    adsmanager& started() {
        adsmanager& manager = add();
        step(3);
        return manager;
    }
};

TEST_F(AdsManagerTest, StartInitialisesAndLoadsBothPlacements) {
    // Stored before the manager exists, because the count is taken over at its start.
    engine.prefs().setInt("ClickCount", 7);
    adsmanager& manager = started();
    EXPECT_EQ(adsmanager::instance.get(), &manager);
    EXPECT_EQ(manager.clickCount, 7);
    // The whole list is compared, so the order counts too: both loads follow the initialisation,
    // and nothing else is requested.
    EXPECT_EQ(ads().requests(),
              (std::vector<std::string>{"initialize 5000000", "load Interstitial_Android",
                                        "load Rewarded_Android"}));
    EXPECT_TRUE(log.has(LogLevel::Info, "Linux supported by Advertisement"));
    EXPECT_TRUE(log.has(LogLevel::Info, "Init Success"));
    EXPECT_TRUE(log.has(LogLevel::Info, "Load Success: Interstitial_Android"));
    EXPECT_TRUE(log.has(LogLevel::Info, "Load Success: Rewarded_Android"));
}

TEST_F(AdsManagerTest, EveryThirdOccasionShowsTheInterstitial) {
    adsmanager& manager = started();
    std::vector<int> stored;
    std::vector<size_t> shows;
    // The stored count runs on after a show instead of going back to zero. Shows fall on counts 3
    // and 6, and the recorded size is a running total, hence 0, 0, 1, 1, 1, 2.
    for (int occasion = 0; occasion < 6; ++occasion) {
        manager.ShowNonRewardedAd();
        step(2);
        runFor(1.1);  // the reload after a show
        stored.push_back(engine.prefs().getInt("ClickCount", 0));
        shows.push_back(ads().shown().size());
    }
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(shows, (std::vector<size_t>{0, 0, 1, 1, 1, 2}));
}

TEST_F(AdsManagerTest, ASkippedRewardedVideoGrantsNothingButIsLoadedAgain) {
    adsmanager& manager = started();
    // Set before the request, since it decides how the next show ends.
    ads().setNextCompletion(engine::AdsCompletion::Skipped);
    manager.rewardcue();
    step(2);
    EXPECT_TRUE(log.has(LogLevel::Info, "Show Complete: [SKIPPED] Rewarded_Android"));
    EXPECT_EQ(engine.prefs().getInt("rewardcue", 0), 0);
    // The start has already loaded this placement once, so the reload is measured as a difference
    // from here. The two frames before this are too short for the reload delay.
    const int loads = ads().count("load Rewarded_Android");
    runFor(1.1);
    EXPECT_EQ(ads().count("load Rewarded_Android"), loads + 1);
}

TEST_F(AdsManagerTest, EachRewardKindCountsUnderItsOwnKey) {
    adsmanager& manager = started();
    manager.rewardcue();
    runFor(1.2);
    manager.rewardtable();
    runFor(1.2);
    manager.rewardframe();
    runFor(1.2);
    EXPECT_EQ(engine.prefs().getInt("rewardcue", 0), 1);
    EXPECT_EQ(engine.prefs().getInt("rewardtable", 0), 1);
    EXPECT_EQ(engine.prefs().getInt("rewardframe", 0), 1);
    EXPECT_EQ(manager.grantedreward, 3);
}

// Mended: only the interstitial was loaded again after a show, so the second rewarded request of
// a run found nothing to show and its reward was lost.
TEST_F(AdsManagerTest, TheSecondRewardedVideoOfARunIsGrantedToo) {
    adsmanager& manager = started();
    manager.rewardcue();
    runFor(1.2);
    manager.rewardcue();
    runFor(1.2);
    EXPECT_EQ(engine.prefs().getInt("rewardcue", 0), 2);
    EXPECT_FALSE(log.hasContaining(LogLevel::Warning, "Show Failed"));
}

// Mended: with one default identifier for both kinds, a completed interstitial paid the last
// rewarded request's counter again.
TEST_F(AdsManagerTest, ACompletedInterstitialPaysNoReward) {
    adsmanager& manager = started();
    EXPECT_NE(manager.VIDEO_PLACEMENT, manager.REWARDED_VIDEO_PLACEMENT);
    manager.rewardcue();
    runFor(1.2);
    ASSERT_EQ(engine.prefs().getInt("rewardcue", 0), 1);
    // At 2 the next occasion is the third, so one call is enough to show the interstitial. The
    // rewarded video comes first so that a reward request is already behind it when the
    // interstitial completes.
    manager.clickCount = 2;
    manager.ShowNonRewardedAd();
    runFor(1.2);
    EXPECT_EQ(ads().shown().back(), "Interstitial_Android COMPLETED");
    EXPECT_EQ(engine.prefs().getInt("rewardcue", 0), 1);
}

// One way for the service to fail, with the part of the warning that must appear in the log.
struct Fault {
    const char* name;
    engine::AdsFaults faults;
    const char* line;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Fault& c, std::ostream* os) {
    *os << c.name;
}

class AdsFaultTest : public AdsManagerTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(AdsFaultTest, AFailureIsLoggedAndTheGameGoesOn) {
    // The faults must be in place before started(), or the initialisation and the first loads
    // would already have succeeded.
    ads().setFaults(GetParam().faults);
    adsmanager& manager = started();
    manager.clickCount = 2;
    manager.ShowNonRewardedAd();
    step(2);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, GetParam().line));
    EXPECT_EQ(engine.prefs().getInt("ClickCount", 0), 3);  // the occasion counts all the same
    EXPECT_TRUE(ads().shown().empty());
}

// Each case switches on a single fault and leaves the others at their defaults. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, AdsFaultTest,
    ::testing::Values(
        Fault{"Initialisation", {.initialization = true}, "Init Failed: [INITIALIZATION_FAILED]: "},
        Fault{"Load", {.load = true}, "Load Failed: [NO_FILL:Interstitial_Android] "},
        Fault{"Show", {.show = true}, "Show Failed: [INTERNAL_ERROR:Interstitial_Android] "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, ALaterCopyKeepsToItsSceneAndInitialisesAgain) {
    adsmanager& first = started();
    EXPECT_TRUE(scene().find("adsmanager") != nullptr);
    adsmanager& second = add("adsmanager (2)");
    step(3);
    // The first manager stays the shared instance, yet the second runs its own start, which is why
    // the initialisation is counted twice.
    EXPECT_EQ(adsmanager::instance.get(), &first);
    EXPECT_EQ(ads().count("initialize 5000000"), 2);
    EXPECT_EQ(second.VIDEO_PLACEMENT, "Interstitial_Android");
}

TEST_F(AdsManagerTest, DebugLogRaisesItsEventAndWritesTheLine) {
    adsmanager& manager = started();
    std::vector<std::string> heard;
    adsmanager::OnDebugLog.subscribe(&heard,
                                     [&heard](const std::string& m) { heard.push_back(m); });
    manager.DebugLog("hello");
    // The event is static and outlives this test, while the handler holds a reference to a local
    // vector. Without this line a later DebugLog would write into a destroyed object.
    adsmanager::OnDebugLog.unsubscribe(&heard);
    EXPECT_EQ(heard, (std::vector<std::string>{"hello"}));
    EXPECT_TRUE(log.has(LogLevel::Info, "hello"));
}

}  // namespace
}  // namespace game
