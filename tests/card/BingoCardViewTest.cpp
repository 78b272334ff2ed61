/*
 * Checks a single card from its creation on: the numbers it draws, the free centre, the map of
 * marked numbers, input switched off and on, and its registration with the shared collection.
 * Marks reach the map through the cells, by a click on a called number or by ForceMark, and an
 * entry of -1 means unmarked. The daubed count is refreshed once a frame, so a test has to step
 * before reading it.
 */
#include "card/BingoCardView.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/BingoCardNumbersGenerator.h"
#include "platform/services/Haptics.h"
#include "platform/services/ScriptedPlatform.h"
#include "support/CardScene.h"
#include "support/TubeScene.h"

namespace game {
namespace {

using engine::LogLevel;

// A stream that gives every column a spread of numbers.
std::vector<float> cardStream() {
    std::vector<float> values;
    // 7 and 11 share no factor, so the values go through all eleven steps before repeating: 0,
    // 7/11, 3/11, 10/11, 6/11 for the first five. They stay below 1, as a stream value must.
    for (int i = 0; i < 25; ++i)
        values.push_back(static_cast<float>((i * 7) % 11) / 11.0f);
    return values;
}

class BingoCardViewTest : public cardscene::CardSceneTest {
  protected:
    // A cast to a reference throws if the engine has other haptics, so a wrong set-up fails at
    // once instead of counting no pops.
    engine::RecordingHaptics& haptics =
        dynamic_cast<engine::RecordingHaptics&>(*engine.services().haptics);

    // The name is what the recording keeps, and pops() counts by it.
    BingoCardViewTest() { meter.pophaptic.name = "pop"; }

    int pops() const {
        int n = 0;
        for (const std::string& played : haptics.played())
            n += played == "pop" ? 1 : 0;
        return n;
    }
};

// The centre is filled in by the card itself and not by a player's mark. It therefore appears in
// the map and is closed to taps, yet sets off none of the effects of a mark.
TEST_F(BingoCardViewTest, FreshCardMapHoldsOnlyTheCentreWhichIsDaubedAndMarked) {
    BingoCardView& card = addCard();

    const auto& map = card.markedNumbersMap();
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (row == 2 && column == 2) continue;
            EXPECT_EQ(map[row][column], -1) << row << ", " << column;
        }
    }
    CardNumberView& centre = *card.cellAt(2, 2);
    EXPECT_EQ(map[2][2], centre._number);
    EXPECT_EQ(centre._number, card.numbersOnCard()[2][2]);
    EXPECT_TRUE(centre.daubbed);
    EXPECT_TRUE(centre._marked);
    EXPECT_FALSE(centre._button->interactable);
    EXPECT_EQ(pops(), 0);  // no Marked event for the centre
    // CountDaubbedNumbers counts at the call, while DaubbedCount returns the number stored by the
    // last frame; hence the step before the second check.
    EXPECT_EQ(card.CountDaubbedNumbers(), 1);
    step();
    EXPECT_EQ(card.DaubbedCount(), 1);
}

TEST_F(BingoCardViewTest, FreshCardColumnsHoldFiveDifferentNumbersOfTheirLetter) {
    platform.setStream(cardStream());
    BingoCardView& card = addCard();

    for (int column = 0; column < 5; ++column) {
        std::set<int> numbers;
        for (int row = 0; row < 5; ++row) {
            const CardNumberView& cell = *card.cellAt(row, column);
            EXPECT_EQ(cell._number, card.numbersOnCard()[row][column]);
            EXPECT_EQ(cell.ColumnLetter(), static_cast<BingoLetter>(column));
            EXPECT_EQ(cell.VerticalIndex(), row);
            EXPECT_EQ(cell._text->text(), std::to_string(cell._number));
            // Column c holds 15c + 1 to 15c + 15, so the third column runs from 31 to 45.
            EXPECT_GE(cell._number, 1 + 15 * column);
            EXPECT_LE(cell._number, 15 + 15 * column);
            numbers.insert(cell._number);
        }
        EXPECT_EQ(numbers.size(), 5u) << "column " << column;
    }
    EXPECT_GE(card.numbersOnCard()[2][2], 31);
    EXPECT_LE(card.numbersOnCard()[2][2], 45);
}

// The card shares its stream with the rest of the match, so a value too many or too few would
// shift everything drawn after it. A fresh platform with the same 25 values then has to give the
// same numbers, which also fixes the order in which they are used.
TEST_F(BingoCardViewTest, CreatingCardDrawsExactlyTheGeneratorsTwentyFiveValues) {
    std::vector<float> stream = cardStream();
    stream.push_back(0.5f);  // one more, which the card must leave alone
    platform.setStream(stream);

    BingoCardView& card = addCard();

    EXPECT_EQ(platform.valuesUsed(), 25u);
    engine::ScriptedPlatform replay;
    replay.setStream(cardStream());
    EXPECT_EQ(card.numbersOnCard(),
              BingoCardNumbersGenerator(replay).GenerateRandomBingoCardNumbers());
}

TEST_F(BingoCardViewTest, MarkingCellWritesItsNumberAtItsGridPlace) {
    platform.setStream(cardStream());
    BingoCardView& card = addCard();
    CardNumberView& cell = *card.cellAt(3, 1);
    board.call(cell._number);
    // 75 cannot be in this column, whose numbers run from 16 to 30. It makes the cell's number an
    // earlier call and not the latest, and the mark must still count.
    board.call(75);

    cell._button->click();

    EXPECT_EQ(card.markedNumbersMap()[3][1], cell._number);
    EXPECT_EQ(pops(), 1);
}

// Nothing has been called, so this click is a wrong mark: it is logged and must not reach the map.
TEST_F(BingoCardViewTest, WrongMarkLeavesItsEntryUnmarked) {
    BingoCardView& card = addCard();
    CardNumberView& cell = *card.cellAt(0, 4);

    cell._button->click();

    EXPECT_TRUE(log.has(LogLevel::Info, "OOOOPS"));
    EXPECT_EQ(card.markedNumbersMap()[0][4], -1);
}

// ForceMark needs no call, yet it has to reach the map as a click does, because lines are judged
// by what is marked.
TEST_F(BingoCardViewTest, ForceMarkedCellEntersTheMap) {
    BingoCardView& card = addCard();
    CardNumberView& cell = *card.cellAt(4, 0);

    cell.ForceMark();

    EXPECT_EQ(card.markedNumbersMap()[4][0], cell._number);
}

TEST_F(BingoCardViewTest, DisableThenEnableLeavesDaubedCellsClosedAndReopensTheRest) {
    BingoCardView& card = addCard();
    CardNumberView& other = *card.cellAt(1, 3);
    other.daubbed = true;
    // The flag and the call go together here: the flag is what EnableCard must respect, and Daub
    // closes the cell.
    other.Daub();

    card.DisableCard();
    EXPECT_FALSE(card._bingoButton->interactable);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_FALSE(card.cellAt(row, column)->_button->interactable) << row << ", " << column;
        }
    }

    card.EnableCard();
    EXPECT_TRUE(card._bingoButton->interactable);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Closed after enabling are the centre, daubed since creation, and the cell daubed
            // above; the other 23 open again.
            const bool daubed = (row == 2 && column == 2) || (row == 1 && column == 3);
            EXPECT_EQ(card.cellAt(row, column)->_button->interactable, !daubed)
                << row << ", " << column;
        }
    }
}

TEST_F(BingoCardViewTest, DisableCardToleratesAMissingBingoButton) {
    BingoCardView& card = addCard();
    scene().destroy(card._bingoButton->object());
    // The step lets the destruction take effect, after which the card's reference reads empty.
    step();
    ASSERT_FALSE(card._bingoButton);

    card.DisableCard();

    EXPECT_FALSE(card.cellAt(0, 0)->_button->interactable);
}

// Registration is seen by its effects: disabling all cards through the collection reaches this
// one, and each of its two outcome events has exactly one handler.
TEST_F(BingoCardViewTest, CardRegistersWithTheCollectionOnCreation) {
    BingoCardView& card = addCard();

    CoreGameObjectsLocator::Default().CardsCollection().DisableAllCards();
    EXPECT_FALSE(card.cellAt(0, 0)->_button->interactable);
    EXPECT_EQ(card.WinBingoStated().handlerCount(), 1);
    EXPECT_EQ(card.BadBingoStated().handlerCount(), 1);
    EXPECT_FALSE(card.Finished());
    EXPECT_FALSE(card.IsWinBingo());
}

TEST_F(BingoCardViewTest, CreationHidesTheOutcomePanels) {
    BingoCardView& card = addCard();

    EXPECT_FALSE(card._winBingoPanel->activeSelf());
    EXPECT_FALSE(card._badBingoPanel->activeSelf());
}

// The flags are set directly on the cells, so nothing tells the card of the change. It finds out
// at its next recount: the centre and two corners make 3.
TEST_F(BingoCardViewTest, DaubedCountIsRecountedEveryFrame) {
    BingoCardView& card = addCard();
    step();
    ASSERT_EQ(card.DaubbedCount(), 1);

    card.cellAt(0, 0)->daubbed = true;
    card.cellAt(4, 4)->daubbed = true;
    EXPECT_EQ(card.DaubbedCount(), 1);  // until the next recount
    step();

    EXPECT_EQ(card.DaubbedCount(), 3);
}

TEST_F(BingoCardViewTest, FullCardStartsItsEndingOnce) {
    BingoCardView& card = addCard();
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column)
            card.cellAt(row, column)->daubbed = true;
    }
    step();
    EXPECT_FALSE(card.pass);  // 21 daubed

    for (int row = 0; row < 5; ++row)
        card.cellAt(row, 4)->daubbed = true;
    // The ending starts from the recount, so pass can change only once a frame has seen all 25
    // cells daubed.
    step();

    EXPECT_EQ(card.DaubbedCount(), 25);
    EXPECT_TRUE(card.pass);
}

TEST_F(BingoCardViewTest, BingoButtonHidesAndShowsAgain) {
    BingoCardView& card = addCard();

    card.Deactivatebingobutton();
    EXPECT_FALSE(card._bingoButton->object().activeSelf());
    card.activatebingobutton();
    EXPECT_TRUE(card._bingoButton->object().activeSelf());
}

TEST_F(BingoCardViewTest, PausegenerationStopsTheTubeShowingBalls) {
    tubescene::Tube tube = tubescene::addTube(scene());
    BingoCardView& card = addCard();
    ASSERT_FALSE(tube.queue().isBallGenerationPaused);

    card.Pausegeneration();

    EXPECT_TRUE(tube.queue().isBallGenerationPaused);
    tube.call(BingoLetter::B, 4);
    // The ball is still called, but while paused the tube does not bring it into view.
    EXPECT_TRUE(tube.inView().empty());
}

TEST_F(BingoCardViewTest, PausegenerationWithoutATubeDoesNothing) {
    BingoCardView& card = addCard();

    card.Pausegeneration();

    EXPECT_FALSE(log.hasContaining(LogLevel::Error, ""));
}

TEST_F(BingoCardViewTest, CardWithAMissingCellFailsItsCreationWithoutRegistering) {
    // Wraps the real template and clears one cell reference on the new object, so the card meets
    // the gap when its own set-up runs.
    const engine::Template broken = [](engine::Scene& s) -> engine::SceneObject& {
        engine::SceneObject& card = BingoCardTemplate()(s);
        card.get<BingoCardView>()->_cardNumberView_34.reset();
        return card;
    };
    engine::SceneObject& o = scene().instantiate(broken, &ui);

    EXPECT_TRUE(log.has(LogLevel::Error, "The card has no cell _cardNumberView_34"));
    // The object remains in the scene after the failed creation, but the collection must not know
    // it; a registered card would have its button closed by this call.
    CoreGameObjectsLocator::Default().CardsCollection().DisableAllCards();
    EXPECT_TRUE(o.get<BingoCardView>()->_bingoButton->interactable);  // never registered
}

}  // namespace
}  // namespace game
