/*
 * Runs the real game controller and ball source against fake countdown, dialog, card factory and
 * cards. The fakes write into one shared journal, so the order of calls across objects can be
 * compared as a single list. Control passes from the controller's start to the dialog, through the
 * stored callback to the factory and countdown, and then through the Go event to the cards and
 * balls. The cards register in a collection that outlives a scene, so the fixture clears it around
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BingoBallsSource.h"
#include "core/BingoCardsCollection.h"
#include "core/GameController.h"
#include "core/IBingoCardsFactory.h"
#include "core/IDialogManager.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"
#include "support/Probe.h"

namespace game {
namespace {

class FakeCountdown : public engine::Component, public IReadySteadyGoView {
  public:
    std::shared_ptr<Journal> journal;
    ReadySteadyGoEvent go;

    void Hide() override { journal->add("countdown.hide"); }
    void Show() override { journal->add("countdown.show"); }
    ReadySteadyGoEvent& Go() override { return go; }
};

class FakeDialogManager : public engine::Component, public IDialogManager {
  public:
    std::shared_ptr<Journal> journal;
    // Kept rather than called, so that the test decides when the player's choice arrives.
    CountOfCardsSelectedCallback callback;
    double askedAt_s = -1;

    void ShowSelectCardsCountDialog(CountOfCardsSelectedCallback resultCallback) override {
        journal->add("dialog.show");
        askedAt_s = engine().clock().time();
        callback = std::move(resultCallback);
    }
};

// Card whose outcome the test sets by hand: it fills in finished and winner, then raises the
// matching event.
class FactoryCard : public engine::Component, public IBingoCardViewController {
  public:
    std::shared_ptr<Journal> journal;
    std::string name;
    BingoCardStateEvent bad, win;
    bool finished = false, winner = false;

    BingoCardStateEvent& BadBingoStated() override { return bad; }
    BingoCardStateEvent& WinBingoStated() override { return win; }
    bool Finished() const override { return finished; }
    bool IsWinBingo() const override { return winner; }
    void DisableCard() override { journal->add(name + ".disable"); }
    void EnableCard() override { journal->add(name + ".enable"); }

  protected:
    // Registration happens on creation, which lets the controller reach the new cards through the
    // collection to disable and enable them.
    void onCreate() override { BingoCardsCollection::Default().AddCard(this); }
};

class FakeCardsFactory : public engine::Component, public IBingoCardsFactory {
  public:
    std::shared_ptr<Journal> journal;
    std::vector<FactoryCard*> cards;

    void CreateAndLayout(BingoCardsLayout layout) override {
        // The layouts count up from zero, so SingleCard gives 1 card and TwoCards gives 2.
        const int count = static_cast<int>(layout) + 1;
        journal->add("factory.create " + std::to_string(count));
        for (int i = 0; i < count; ++i) {
            // One batch per card: it closes at the end of the loop body, after the journal and
            // name are set, so creation never sees a half-filled card.
            engine::Scene::Batch batch(object().scene());
            FactoryCard& card = object().scene().create({.name = "Card"}).add<FactoryCard>();
            card.journal = journal;
            card.name = "card" + std::to_string(i);
            cards.push_back(&card);
        }
    }
};

// Holds references into the scene, so it must not be used once that scene has been reloaded.
struct Match {
    GameController& controller;
    FakeCountdown& countdown;
    FakeDialogManager& dialog;
    FakeCardsFactory& factory;
    BingoBallsSource& source;
};

Match buildMatch(engine::Scene& scene, const std::shared_ptr<Journal>& journal) {
    engine::Scene::Batch batch(scene);
    auto& countdown = scene.create({.name = "ReadySteadyGo"}).add<FakeCountdown>();
    countdown.journal = journal;
    auto& dialog =
        scene.create({.name = "Dialogs", .tag = "DialogManager"}).add<FakeDialogManager>();
    dialog.journal = journal;
    auto& factory =
        scene.create({.name = "Factory", .tag = "BingoCardsFactory"}).add<FakeCardsFactory>();
    factory.journal = journal;
    BingoBallsSource& source = matchscene::addBallsSource(scene);
    auto& controller = scene.create({.name = "GameController"}).add<GameController>();
    // Must be set before the batch closes, because the controller hides the countdown as soon as
    // it is created.
    controller._readySteadyGoView = &countdown;
    return {controller, countdown, dialog, factory, source};
}

class GameControllerTest : public EngineTest {
  protected:
    void SetUp() override { BingoCardsCollection::Default().ClearCollection(); }
    void TearDown() override { BingoCardsCollection::Default().ClearCollection(); }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(GameControllerTest, DialogOneSecondAfterStartThenCardsCountdownAndBallsAfterGo) {
    Match match = buildMatch(scene(), journal);
    EXPECT_EQ(journal->entries, std::vector<std::string>{"countdown.hide"});

    step();  // the controller starts in this frame
    const double started_s = engine.clock().time();
    // 0.95 s and then another 0.1 s bracket the one-second delay: no dialog at 0.95, exactly one
    // by 1.05.
    runFor(0.95);
    EXPECT_EQ(journal->count("dialog.show"), 0);
    runFor(0.1);
    ASSERT_EQ(journal->count("dialog.show"), 1);
    EXPECT_NEAR(match.dialog.askedAt_s - started_s, 1.0, 1e-6);

    journal->clear();
    match.dialog.callback(BingoCardsLayout::TwoCards);
    // Cards are disabled before the countdown appears, so they cannot be played while it runs.
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"factory.create 2", "card0.disable",
                                                          "card1.disable", "countdown.show"}));

    std::vector<double> ballTimes;
    match.source.BingoBallGenerated().subscribe(
        this, [&](IBingoBallsSource&, const BingoBallGeneratedEventArgs&) {
            ballTimes.push_back(engine.clock().time());
        });
    // Two seconds pass without Go. A ball called in this time would become ballTimes[0] and break
    // the 0.1 s check below.
    runFor(2);
    journal->clear();
    const double go_s = engine.clock().time();
    match.countdown.go.raise(match.countdown, EventArgs::Empty);
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"card0.enable", "card1.enable"}));
    // Balls are due 0.1 and 3.1 s after Go, so 3.2 s takes in two; a third would come at 6.1 s.
    runFor(3.2);
    ASSERT_EQ(ballTimes.size(), 2u);
    EXPECT_NEAR(ballTimes[0] - go_s, 0.1, 1e-6);
    EXPECT_NEAR(ballTimes[1] - ballTimes[0], 3.0, 1e-6);
}

TEST_F(GameControllerTest, AfterASceneReloadOnlyTheLiveControllerHearsTheEndOfPlay) {
    engine.scenes().add("Match", [this](engine::Scene& s) { buildMatch(s, journal); });
    engine.scenes().load("Match");
    engine.scenes().load("Match");
    BingoCardsCollection& collection = BingoCardsCollection::Default();
    // Two controllers have been built by now, so a count of one shows that the first one's
    // subscription went away with its scene.
    EXPECT_EQ(collection.AllCardsFinishToPlay().handlerCount(), 1);

    runFor(1.1);
    auto* dialog = scene().findObjectOfType<FakeDialogManager>();
    ASSERT_NE(dialog, nullptr);
    dialog->callback(BingoCardsLayout::SingleCard);
    FactoryCard& card = *scene().findObjectOfType<FakeCardsFactory>()->cards.at(0);
    // Both flags are set before the event is raised, since its handlers may read the card's state
    // at once.
    card.finished = card.winner = true;
    card.win.raise(card, EventArgs::Empty);

    // A leftover controller from the first load would have logged this line a second time.
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Game is over. Count of win cards: 1"), 1);
    EXPECT_FALSE(scene().findWithTag("BingoBallsSource"));  // the caller stopped and hid
}

}  // namespace
}  // namespace game
