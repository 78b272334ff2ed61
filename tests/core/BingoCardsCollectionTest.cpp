/*
 * Checks how BingoCardsCollection follows the cards of a match: it listens to each card's win and
 * bad events, and on either one it checks the cards and raises AllCardsFinishToPlay with the
 * number of winners once all have finished. Most tests use scripted cards that write the calls
 * they get to a shared Journal; the last fixture uses components in real scenes. The collection
 * comes from Default() and is shared between tests, so both fixtures clear it before and after
 * each one. Cards are added by raw pointer, and their life token tells whether they still count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/BingoCardsCollection.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace game {
namespace {

// A card the test scripts; it carries its own life token, so "destroying" it is one flag.
class FakeCard : public IBingoCardViewController {
  public:
    // Several cards can share one journal, so their calls land in a single ordered list.
    FakeCard(std::shared_ptr<Journal> journal, std::string name)
        : journal_(std::move(journal)), name_(std::move(name)) {}
    // Clears the flag before the members go, so whoever holds a copy of the token sees that the
    // card is gone.
    ~FakeCard() override { destroy(); }

    bool finished = false, winner = false;

    BingoCardStateEvent& BadBingoStated() override { return bad; }
    BingoCardStateEvent& WinBingoStated() override { return win; }
    bool Finished() const override {
        // Even this query is journaled, so a test can show that a destroyed card was not asked.
        journal_->add(name_ + ".finished");
        return finished;
    }
    bool IsWinBingo() const override { return winner; }
    void DisableCard() override { journal_->add(name_ + ".disable"); }
    void EnableCard() override { journal_->add(name_ + ".enable"); }

    const engine::LifeToken& life() const { return life_; }
    // Marks the card dead while the object stays in memory, so a stray call shows up in the
    // journal instead of touching freed memory.
    void destroy() { life_->alive = false; }
    void raiseWin() { win.raise(*this, EventArgs::Empty); }
    void raiseBad() { bad.raise(*this, EventArgs::Empty); }

    BingoCardStateEvent bad, win;

  private:
    std::shared_ptr<Journal> journal_;
    std::string name_;
    engine::LifeToken life_ = std::make_shared<engine::Life>();
};

class BingoCardsCollectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        collection.ClearCollection();
        collection.AllCardsFinishToPlay().subscribe(
            this, [this](IBingoCardsCollection& sender, const AllCardsFinishToPlayEventArgs& e) {
                EXPECT_EQ(&sender, static_cast<IBingoCardsCollection*>(&collection));
                raised.push_back(e.WinCardsCount());
            });
    }
    void TearDown() override {
        // The handler captures the fixture, which goes away after the test while the shared
        // collection lives on, so it must be removed here.
        collection.AllCardsFinishToPlay().unsubscribe(this);
        collection.ClearCollection();
    }

    // Creates a card and adds it in one step. The collection gets just the raw pointer, so the
    // caller owns the card and must keep the result for as long as the card should take part.
    std::unique_ptr<FakeCard> card(std::string name) {
        auto c = std::make_unique<FakeCard>(journal, std::move(name));
        collection.AddCard(c.get());
        return c;
    }

    BingoCardsCollection& collection = BingoCardsCollection::Default();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::vector<int> raised;  // WinCardsCount of each AllCardsFinishToPlay
};

struct OneCardCase {
    const char* name;
    bool finished, winner;
    std::optional<int> raised;  // WinCardsCount, or nothing raised
};

void PrintTo(const OneCardCase& c, std::ostream* os) {
    *os << c.name;
}

class OneCardTest : public BingoCardsCollectionTest,
                    public ::testing::WithParamInterface<OneCardCase> {};

TEST_P(OneCardTest, EitherOutcomeEventChecksTheCard) {
    const OneCardCase& c = GetParam();
    auto only = card("card");
    only->finished = c.finished;
    only->winner = c.winner;
    // An empty list stands for no event and a single entry for one event with that winner count,
    // so one comparison covers both.
    const std::vector<int> expected = c.raised ? std::vector<int>{*c.raised} : std::vector<int>{};
    only->raiseWin();
    EXPECT_EQ(raised, expected) << "after WinBingoStated";
    // Cleared so that the second outcome is judged alone. The collection does not hold back after
    // raising once, so a finished card raises again on the bad event.
    raised.clear();
    only->raiseBad();
    EXPECT_EQ(raised, expected) << "after BadBingoStated";
}

INSTANTIATE_TEST_SUITE_P(Cases, OneCardTest,
                         ::testing::Values(OneCardCase{"FinishedWinner", true, true, 1},
                                           OneCardCase{"FinishedLoser", true, false, 0},
                                           OneCardCase{"WinnerNotFinishedIsNotCounted", false, true,
                                                       std::nullopt},
                                           OneCardCase{"Playing", false, false, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BingoCardsCollectionTest, TwoCardsRaiseOnlyOnceBothAreFinishedCountingWinners) {
    auto a = card("a");
    auto b = card("b");
    a->finished = true;
    a->winner = true;
    a->raiseWin();
    b->raiseBad();
    EXPECT_TRUE(raised.empty());  // b still plays

    b->finished = true;
    b->raiseBad();
    EXPECT_EQ(raised, std::vector<int>{1});
    // Winners are counted at the time of the check: b becomes one after the first event, so the
    // count goes from 1 to 2.
    b->winner = true;
    a->raiseWin();  // each check that finds all finished raises again
    EXPECT_EQ(raised, (std::vector<int>{1, 2}));
}

TEST_F(BingoCardsCollectionTest, NoEventOnATimerOnlyInAnswerToACard) {
    auto a = card("a");
    // The flag changes without any card event, so nothing prompts a check.
    a->finished = true;
    EXPECT_TRUE(raised.empty());
    collection.EnableAllCards();
    collection.DisableAllCards();
    EXPECT_TRUE(raised.empty());
}

TEST_F(BingoCardsCollectionTest, CardAddedTwiceIsSubscribedOnceAndCountedOnce) {
    auto a = card("a");
    collection.AddCard(a.get());
    // A second handler would raise the result twice, and a second entry for the same card would
    // count its win twice.
    EXPECT_EQ(a->win.handlerCount(), 1);
    EXPECT_EQ(a->bad.handlerCount(), 1);
    EXPECT_EQ(collection.Count(), 1u);
    a->finished = a->winner = true;
    a->raiseWin();
    EXPECT_EQ(raised, std::vector<int>{1});
}

TEST_F(BingoCardsCollectionTest, DisableThenEnableCallsEachCardOnceInTheOrderAdded) {
    auto a = card("a");
    auto b = card("b");
    auto c = card("c");
    collection.DisableAllCards();
    collection.EnableAllCards();
    // One list for all three cards checks the order across cards as well as the number of calls.
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"a.disable", "b.disable", "c.disable",
                                                          "a.enable", "b.enable", "c.enable"}));
}

TEST_F(BingoCardsCollectionTest, AfterClearCollectionNoCardIsTouchedAndTheirEventsAreNotHeard) {
    auto a = card("a");
    auto b = card("b");
    collection.ClearCollection();
    EXPECT_EQ(a->win.handlerCount(), 0);
    EXPECT_EQ(b->bad.handlerCount(), 0);
    collection.DisableAllCards();
    collection.EnableAllCards();
    // Both cards are finished, so a leftover subscription would raise an event and be noticed.
    a->finished = b->finished = true;
    a->raiseWin();
    b->raiseBad();
    EXPECT_TRUE(journal->entries.empty());
    EXPECT_TRUE(raised.empty());
}

TEST_F(BingoCardsCollectionTest, NoHandlerNoEvent) {
    // Removes the one handler the fixture added. TearDown repeats the call, so unsubscribing an
    // absent handler has to be tolerated.
    collection.AllCardsFinishToPlay().unsubscribe(this);
    auto a = card("a");
    a->finished = true;
    a->raiseWin();
    EXPECT_TRUE(raised.empty());
}

TEST_F(BingoCardsCollectionTest, NextMatchsFirstCardDropsTheDestroyedCardsBeforeJoining) {
    auto old1 = card("old1");
    auto old2 = card("old2");
    old1->destroy();  // the match scene went away with its cards
    old2->destroy();
    // Between matches the collection may still be called, and must then skip cards whose token is
    // no longer alive.
    EXPECT_NO_THROW(collection.DisableAllCards());
    EXPECT_TRUE(journal->entries.empty());

    auto fresh = card("fresh");
    // The count is 1 and not 3, because the dead entries leave when the new card is added.
    EXPECT_EQ(collection.Count(), 1u);
    fresh->finished = true;
    fresh->raiseWin();
    // The fresh card finished without winning, hence 0. The old cards were never set to finished,
    // so had they still been consulted no event would have been raised.
    EXPECT_EQ(raised, std::vector<int>{0});
    collection.EnableAllCards();
    EXPECT_EQ(journal->count("old1.finished") + journal->count("old2.finished"), 0);
    EXPECT_EQ(journal->count("fresh.enable"), 1);
}

// Real cards in a scene: a scene change destroys them, and the next match starts clean.
class SceneCard : public engine::Component, public IBingoCardViewController {
  public:
    BingoCardStateEvent bad, win;
    int disabled = 0;
    BingoCardStateEvent& BadBingoStated() override { return bad; }
    BingoCardStateEvent& WinBingoStated() override { return win; }
    bool Finished() const override { return true; }
    bool IsWinBingo() const override { return true; }
    void DisableCard() override { ++disabled; }
    void EnableCard() override {}

  protected:
    // The card joins the collection as it is created, so loading a scene is all a test has to do
    // to add one.
    void onCreate() override { BingoCardsCollection::Default().AddCard(this); }
};

class CardsAcrossScenesTest : public EngineTest {
  protected:
    void SetUp() override { BingoCardsCollection::Default().ClearCollection(); }
    void TearDown() override { BingoCardsCollection::Default().ClearCollection(); }
};

TEST_F(CardsAcrossScenesTest, SceneChangeLeavesOnlyTheNewMatchsCards) {
    int match = 0;
    SceneCard* latest = nullptr;
    // The builder runs for each load, so after the second one latest points to the new match's
    // card and no longer to the destroyed one.
    engine.scenes().add("Match", [&](engine::Scene& s) {
        ++match;
        latest = &s.create({.name = "Card"}).add<SceneCard>();
    });
    engine.scenes().load("Match");
    step();
    engine.scenes().load("Match");
    step();
    // Makes sure two cards were really created; otherwise a count of 1 would prove nothing.
    ASSERT_EQ(match, 2);
    BingoCardsCollection& collection = BingoCardsCollection::Default();
    EXPECT_EQ(collection.Count(), 1u);
    collection.DisableAllCards();
    EXPECT_EQ(latest->disabled, 1);
}

}  // namespace
}  // namespace game
