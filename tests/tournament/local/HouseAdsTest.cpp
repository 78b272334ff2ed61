/*
 * Drives the house ads and the results overlay through a headless scene, stepping frames and
 * reading back what appears. For ads, a placement is loaded, shown, then ended from a button on
 * its card or by closing it, and the listener's strings record which callbacks came and in what
 * order. Frames are stepped between an action and its check, so outcomes are read after the engine
 * has run.
 */
#include "tournament/local/HouseAds.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/EngineFixture.h"
#include "tournament/local/ResultsOverlay.h"

namespace tournament {
namespace {

// Records what the service tells the game.
class Listener : public engine::Component, public engine::AdsListener {
  public:
    std::vector<std::string> heard;
    // Pairs the pointer with this component's life, so a holder of the reference can tell when the
    // listener has been destroyed.
    engine::Ref<engine::AdsListener> ref() { return {this, life()}; }
    void OnAdsShowStart(const std::string& p) override { heard.push_back("start " + p); }
    void OnAdsShowComplete(const std::string& p, engine::AdsCompletion s) override {
        heard.push_back(std::string(engine::adsCompletionName(s)) + " " + p);
    }
    void OnAdsShowFailure(const std::string& p, engine::AdsError e, const std::string&) override {
        heard.push_back(std::string(engine::adsErrorName(e)) + " " + p);
    }
};

class HouseAdsTest : public EngineTest {
  public:
    HouseAds* ads = nullptr;
    Listener* listener = nullptr;

    // Keeps the raw pointer before ownership moves into the engine's services. The service is
    // attached before it is initialized, and both placements are loaded so that a test can show
    // either at once.
    void SetUp() override {
        auto house = std::make_unique<HouseAds>();
        ads = house.get();
        house->attach(engine);
        engine.services().ads = std::move(house);
        listener = &scene().create({.name = "listener"}).add<Listener>();
        ads->initialize("game", false, listener->ref());
        ads->load("Interstitial_Android", listener->ref());
        ads->load("Rewarded_Android", listener->ref());
        step();
    }
    // Matches on the scene object's name, not on the label. Needs a card on screen; returns null
    // when no button has that name.
    engine::Button* button(const char* name) {
        engine::SceneObject* found = nullptr;
        std::vector<engine::Button*> all;
        ads->card()->getAllInChildren(all);
        for (engine::Button* b : all)
            if (b->object().name() == name) found = &b->object();
        return found ? found->get<engine::Button>() : nullptr;
    }
};

TEST_F(HouseAdsTest, TheInterstitialClosesOnlyAfterItsCountdownEvenWithTheGamePaused) {
    // With the time scale at zero, scaled time stands still, so the button can only become usable
    // if the countdown runs on unscaled time.
    engine.clock().setTimeScale(0);
    ads->show("Interstitial_Android", listener->ref());
    step();
    ASSERT_NE(ads->card(), nullptr);
    engine::Button* close = button("Close");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->interactable);
    runFor(HouseAds::kInterstitialCountdown_s + 0.1);
    EXPECT_TRUE(close->interactable);
    close->click();
    step();
    EXPECT_EQ(ads->card(), nullptr);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"start Interstitial_Android",
                                                         "COMPLETED Interstitial_Android"}));
    EXPECT_FALSE(ads->isLoaded("Interstitial_Android"));  // a show uses its load up
}

TEST_F(HouseAdsTest, ARewardedVideoIsSkippedOrWatchedToTheEnd) {
    ads->show("Rewarded_Android", listener->ref());
    step();
    button("Skip")->click();
    step();
    EXPECT_EQ(listener->heard.back(), "SKIPPED Rewarded_Android");

    // The skipped show already used up the load, so showing again without loading reports
    // NOT_READY.
    ads->show("Rewarded_Android", listener->ref());
    step();
    EXPECT_EQ(listener->heard.back(), "NOT_READY Rewarded_Android");
    ads->load("Rewarded_Android", listener->ref());
    ads->show("Rewarded_Android", listener->ref());
    step();
    engine::Button* claim = button("Claim");
    EXPECT_FALSE(claim->interactable);
    runFor(HouseAds::kRewardedWatch_s + 0.1);
    claim->click();
    step();
    EXPECT_EQ(listener->heard.back(), "COMPLETED Rewarded_Android");
}

TEST_F(HouseAdsTest, ACallbackForAListenerThatIsGoneIsDropped) {
    ads->show("Interstitial_Android", listener->ref());
    // Destroyed before the next step, so callbacks from both the show and the close find the
    // listener's life over.
    scene().destroy(listener->object());
    step();
    ads->close();
    step();  // nothing to call, nothing breaks
    EXPECT_EQ(ads->card(), nullptr);
}

TEST_F(EngineTest, TheResultsOverlayUpdatesInPlaceAndClosesWhenNoLongerShown) {
    engine::SceneObject& first = ResultsOverlay::show(scene(), 1950, "Not accepted yet");
    runFor(2);
    engine::SceneObject& again = ResultsOverlay::show(scene(), 1950, "Still trying");
    EXPECT_EQ(&first, &again);
    std::vector<engine::Label*> labels;
    again.getAllInChildren(labels);
    bool statusShown = false;
    for (engine::Label* l : labels)
        statusShown |= l->text() == "Still trying";
    EXPECT_TRUE(statusShown);
    // Counted from the second show: 0.5 s before the linger ends the overlay is still there,
    // though the first show is already kLinger_s + 1.5 s old. One more second passes the end.
    runFor(ResultsOverlay::kLinger_s - 0.5);
    EXPECT_NE(scene().find(ResultsOverlay::kName), nullptr);
    runFor(1);
    EXPECT_EQ(scene().find(ResultsOverlay::kName), nullptr);
}

}  // namespace
}  // namespace tournament
