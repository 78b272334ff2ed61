/*
 * Plays the start of a match in simulated time, from scene load through the card-count dialog and
 * the countdown to the first ball. The fixture loads a prepared scene, keeps references to its
 * pieces, and steps frame by frame while noting sounds and their times. The dialog tests open it
 * through its manager and press buttons by screen position. The countdown view is also tested
 * alone, by calling the methods its animation would call, and a last test follows the menu button
 * into the match scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/BingoCardsCollection.h"
#include "core/DialogManager.h"
#include "core/ReadySteadyGoView.h"
#include "core/SelectCardsCountDialogView.h"
#include "core/StartGameButtonView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/StartScene.h"

namespace game {
namespace {

using engine::LogLevel;
using startscene::StartScene;

class StartSequenceTest : public EngineTest {
  protected:
    // The card collection is shared by all tests in the process, so it is emptied on both sides of
    // each one.
    void SetUp() override { BingoCardsCollection::Default().ClearCollection(); }
    void TearDown() override { BingoCardsCollection::Default().ClearCollection(); }

    // Loads the match scene as the game does, keeping its pieces.
    StartScene& loadMatchScene() {
        engine.scenes().add("PlumoraScene", [this](engine::Scene& s) {
            // Filled by the builder while load() runs, which is why the pieces can be returned
            // right after it.
            built_.emplace(startscene::buildStartScene(s));
        });
        engine.scenes().load("PlumoraScene");
        return *built_;
    }

    // Steps one frame at a time, noting the scaled time of each one-shot as it plays.
    void stepNotingSounds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient that lands just below a whole
        // number does not lose one.
        const int frames = static_cast<int>(seconds / kFrame_s + 0.5);
        for (int i = 0; i < frames; ++i) {
            step();
            const std::vector<std::string> all = startscene::oneShots(engine);
            // seen_ carries over between calls, so each one-shot is noted once, with the time of
            // the frame in which it first showed up.
            for (; seen_ < all.size(); ++seen_) {
                // The countdown's own clips; the ball caller's announcements are not its business.
                if (all[seen_].starts_with("count") || all[seen_] == "go") {
                    sounds.emplace_back(all[seen_], engine.clock().time());
                }
            }
        }
    }

    // Clicks a button where the player sees it, through the pointer's hit test.
    bool press(const engine::Button& button) {
        // Yields false when no button takes the click, as the disabled-input test expects.
        return engine::click(scene(), button.object().get<engine::RectTransform>()->worldCenter());
    }

    std::vector<std::pair<std::string, double>> sounds;

  private:
    std::optional<StartScene> built_;
    size_t seen_ = 0;
};

TEST_F(StartSequenceTest, SceneLoadReachesGoWithOneSingleCardAndNoInput) {
    StartScene& match = loadMatchScene();
    // The manager's creation answers once while no callback is stored: nothing is created.
    EXPECT_EQ(log.count(LogLevel::Info, "One Card"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "One Card Selected"), 1);
    EXPECT_FALSE(match.dialog.view.object().activeSelf());
    EXPECT_FALSE(match.dialog.surface.activeSelf());

    double go_s = -1;
    // Starts as true so that the later false can come only from the handler, not from a Go that
    // was never raised.
    bool runningAtGo = true;
    match.countdown.view.Go().subscribe(this, [&](IReadySteadyGoView&, const EventArgs&) {
        go_s = engine.clock().time();
        runningAtGo = match.clock.timer.timerIsRunning;
    });
    std::vector<double> balls_s;
    match.source.BingoBallGenerated().subscribe(
        this, [&](IBingoBallsSource&, const BingoBallGeneratedEventArgs&) {
            balls_s.push_back(engine.clock().time());
        });

    step();  // the controller starts in this frame
    const double start_s = engine.clock().time();
    // Long enough for the one-second wait and the first half second of the countdown, in which
    // count0 plays.
    stepNotingSounds(1.5);
    // The dialog's start answered by itself, one second after the controller's start.
    ASSERT_EQ(match.factory.layouts, std::vector<BingoCardsLayout>{BingoCardsLayout::SingleCard});
    const double show_s = match.factory.times_s[0];
    EXPECT_NEAR(show_s - start_s, 1.0, 2 * kFrame_s);
    EXPECT_EQ(log.count(LogLevel::Info, "One Card"), 1);
    // The dialog's own answer adds a second "One Card Selected", while "One Card" stays at one.
    EXPECT_EQ(log.count(LogLevel::Info, "One Card Selected"), 2);
    EXPECT_FALSE(match.dialog.view.object().activeSelf());
    EXPECT_FALSE(match.dialog.surface.activeSelf());
    EXPECT_TRUE(match.countdown.view.object().activeSelf());
    EXPECT_FALSE(match.clock.timer.timerIsRunning);

    // Brings the total to 5 s after the controller's start. Go is due at about 1.0 + 3.7 = 4.7 s
    // and the first ball at 4.8 s; the next, 3 s later, falls outside, so exactly one ball is
    // expected.
    stepNotingSounds(3.5);
    // Counts at 0, 0.9 and 1.8 s after Show(); the animation's OnGo() at 2.7 s; the go sound
    // half a second later and Go one second after OnGo().
    const std::vector<std::pair<std::string, double>> expected = {
        {"count0", 0.0}, {"count1", 0.9}, {"count2", 1.8}, {"go", 3.2}};
    ASSERT_EQ(sounds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sounds[i].first, expected[i].first);
        // Sounds are noted once per frame, so a time may be off by up to one frame; the small
        // extra absorbs rounding.
        EXPECT_NEAR(sounds[i].second - show_s, expected[i].second, kFrame_s + 1e-6) << i;
    }
    ASSERT_GT(go_s, 0);
    EXPECT_NEAR(go_s - show_s, 3.7, kFrame_s + 1e-6);
    // Go's subscribers run before the match clock starts, so a handler still sees it stopped.
    EXPECT_FALSE(runningAtGo);
    EXPECT_TRUE(match.clock.timer.timerIsRunning);
    ASSERT_EQ(balls_s.size(), 1u);
    EXPECT_NEAR(balls_s[0] - go_s, 0.1, kFrame_s + 1e-6);

    // The countdown clears itself away once play has started.
    runFor(0.6);
    EXPECT_FALSE(match.countdown.view.object().activeSelf());
    // The match went on without a second request to the factory.
    EXPECT_EQ(match.factory.layouts.size(), 1u);
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(StartSequenceTest, FourCardButtonWhileDialogIsOpenAnswersFourCardsAndCloses) {
    StartScene& match = loadMatchScene();
    runFor(1.2);  // the first request has been answered by the dialog itself
    std::vector<BingoCardsLayout> answers;
    // This callback replaces the controller's, so the answer goes to the test and creates no
    // cards.
    match.dialog.manager.ShowSelectCardsCountDialog(
        [&](BingoCardsLayout layout) { answers.push_back(layout); });
    // Gives the reopened dialog several frames in which a repeated self-answer would show up.
    step(3);
    ASSERT_TRUE(match.dialog.view.object().activeInHierarchy());
    EXPECT_TRUE(answers.empty());  // the dialog answers by itself only once in its life

    EXPECT_TRUE(press(*match.dialog.buttons[3]));
    EXPECT_EQ(answers, std::vector<BingoCardsLayout>{BingoCardsLayout::FourCards});
    EXPECT_FALSE(match.dialog.view.object().activeSelf());
    EXPECT_FALSE(match.dialog.surface.activeSelf());
    EXPECT_EQ(log.count(LogLevel::Info, "One Card Selected"), 2);  // only the one-card answer logs
}

TEST_F(StartSequenceTest, EachButtonAnswersWithItsOwnLayoutOnceEvenAfterASecondInitialize) {
    StartScene& match = loadMatchScene();
    runFor(1.2);
    // If a second call added another set of click handlers, one press would give two answers and
    // fail the list comparison below.
    match.dialog.view.Initialize();
    // In button order: buttons[i] must answer with layouts[i].
    const BingoCardsLayout layouts[] = {BingoCardsLayout::SingleCard, BingoCardsLayout::TwoCards,
                                        BingoCardsLayout::ThreeCards, BingoCardsLayout::FourCards};
    for (int i = 0; i < 4; ++i) {
        std::vector<BingoCardsLayout> answers;
        // Each answer closes the dialog, so it has to be opened again for every button.
        match.dialog.manager.ShowSelectCardsCountDialog(
            [&](BingoCardsLayout layout) { answers.push_back(layout); });
        step();
        EXPECT_TRUE(press(*match.dialog.buttons[i]));
        EXPECT_EQ(answers, std::vector<BingoCardsLayout>{layouts[i]}) << i;
    }
    // Two come from the load and the dialog's self-answer, the third from pressing the first
    // button; the other three buttons add none.
    EXPECT_EQ(log.count(LogLevel::Info, "One Card Selected"), 3);
}

TEST_F(StartSequenceTest, DisabledInputIgnoresPressesUntilEnabledAgain) {
    StartScene& match = loadMatchScene();
    runFor(1.2);
    std::vector<BingoCardsLayout> answers;
    match.dialog.manager.ShowSelectCardsCountDialog(
        [&](BingoCardsLayout layout) { answers.push_back(layout); });
    step();
    // The dialog stays open here: input is switched off, not the view, so the same buttons work
    // again after EnableInput().
    match.dialog.view.DisableInput();
    for (engine::Button* button : match.dialog.buttons)
        EXPECT_FALSE(press(*button));
    EXPECT_TRUE(answers.empty());
    match.dialog.view.EnableInput();
    EXPECT_TRUE(press(*match.dialog.buttons[1]));
    EXPECT_EQ(answers, std::vector<BingoCardsLayout>{BingoCardsLayout::TwoCards});
}

class ReadySteadyGoViewTest : public EngineTest {
  protected:
    // Built before the countdown, whose end sets this clock's timer running.
    startscene::Clock clock = startscene::addClock(scene());
    ReadySteadyGo countdown = buildReadySteadyGo(scene());
    ReadySteadyGoView& view = countdown.view;

    void SetUp() override {
        // Set while the view is still hidden, so the clips are in place before it is first shown.
        view.counts = {startscene::clip("count0"), startscene::clip("count1"),
                       startscene::clip("count2")};
        view.Gosound = startscene::clip("go");
    }
};

TEST_F(ReadySteadyGoViewTest, PlaygogoFiveTimesPlaysTheThreeCountsInOrder) {
    view.object().setActive(true);  // its player is made when the view is first shown
    // Two calls more than there are clips: the extra ones must neither play nor move the index
    // past 3.
    for (int i = 0; i < 5; ++i)
        view.playgogo();
    EXPECT_EQ(startscene::oneShots(engine),
              (std::vector<std::string>{"count0", "count1", "count2"}));
    EXPECT_EQ(view.playindex, 3);
}

TEST_F(ReadySteadyGoViewTest, FewerThanThreeCountClipsPlayWhatThereIsWithoutFailing) {
    view.counts = {startscene::clip("count0")};
    view.object().setActive(true);
    for (int i = 0; i < 3; ++i)
        view.playgogo();
    EXPECT_EQ(startscene::oneShots(engine), std::vector<std::string>{"count0"});
    // The index follows the calls up to three, not the number of clips: one clip has played, yet
    // it stands at 3.
    EXPECT_EQ(view.playindex, 3);
}

TEST_F(ReadySteadyGoViewTest, GoIsRaisedOneSecondAfterOnGoAfterTheGoSoundBeforeTheClockRuns) {
    view.object().setActive(true);
    step();
    std::vector<std::string> soundsAtGo;
    bool runningAtGo = true;
    double go_s = -1;
    int raised = 0;
    view.Go().subscribe(this, [&](IReadySteadyGoView& sender, const EventArgs&) {
        EXPECT_EQ(&sender, static_cast<IReadySteadyGoView*>(&view));
        ++raised;
        go_s = engine.clock().time();
        soundsAtGo = startscene::oneShots(engine);
        runningAtGo = clock.timer.timerIsRunning;
    });
    // Drops whatever played while the view was being shown, so the list taken at Go holds just
    // what followed OnGo().
    engine.audio().recording()->clear();
    const double onGo_s = engine.clock().time();
    // Called directly in place of the animation, so the delay is measured from a known moment.
    view.OnGo();
    // 0.99 s and then 0.1 s bracket the delay: nothing raised just before one second, one event
    // just after.
    runFor(0.99);
    EXPECT_EQ(raised, 0);
    runFor(0.1);
    ASSERT_EQ(raised, 1);
    EXPECT_NEAR(go_s - onGo_s, 1.0, 1e-6);
    EXPECT_EQ(soundsAtGo, std::vector<std::string>{"go"});
    // The value seen inside the handler; the next line reads the clock again once the handlers
    // have returned.
    EXPECT_FALSE(runningAtGo);
    EXPECT_TRUE(clock.timer.timerIsRunning);
}

TEST_F(EngineTest, StartGameButtonLoadsTheMatchSceneByName) {
    int loads = 0;
    engine.scenes().add("Menu", [](engine::Scene&) {});
    // The builder stands in for the match scene and counts how often it is loaded.
    engine.scenes().add("PlumoraScene", [&](engine::Scene&) { ++loads; });
    engine.scenes().load("Menu");
    engine::SceneObject& ui = matchscene::canvas(scene(), "MenuCanvas");
    StartGameButtonView& start = buildStartGameButton(ui, {540, 400});
    // Read before the click, because the load replaces the menu scene that owns the button.
    EXPECT_EQ(start._bingoGameSceneName, "PlumoraScene");

    // Pressed inside a frame, as the player presses it: the load happens at the frame's end.
    engine.input().click({540, 400});
    step();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine.scenes().currentName(), "PlumoraScene");
}

}  // namespace
}  // namespace game
