/*
 * Checks the board of 75 numbers that lights up each number as it is called. Tests put a ball
 * source in the scene, add a board, and then ask the source for balls; the board hears of them
 * through the source's event and answers queries about single numbers and the last one. The
 * scripted platform supplies the random values, which lets a test choose the balls and count the
 * values used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BingoBallsSource.h"
#include "displays/GeneratedNumberView.h"
#include "displays/GeneratedNumbersManager.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

namespace game {
namespace {

// The look of a called number: a red button with white text.
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

class GeneratedNumbersManagerTest : public EngineTest {
  protected:
    engine::ScriptedPlatform& platform = matchscene::platform(engine);
    // The source is in the scene before a test adds its board, because addBoard is not handed one
    // and the board has to find it.
    BingoBallsSource& source = matchscene::addBallsSource(scene());

    // Both pointers are followed without a check, so the view must have a label among its
    // children.
    static const engine::Label& labelOf(const engine::SceneObject& view) {
        return *view.getInChildren<engine::Label>();
    }
    static std::vector<std::string> columnTexts(const engine::SceneObject& column) {
        std::vector<std::string> texts;
        for (const engine::SceneObject* child : column.children())
            texts.push_back(labelOf(*child).text());
        return texts;
    }
    static std::vector<std::string> texts(int from, int to) {
        std::vector<std::string> out;
        for (int n = from; n <= to; ++n)
            out.push_back(std::to_string(n));
        return out;
    }
    // The view object showing `number`, found through its column.
    static const engine::SceneObject& viewOf(const matchscene::Board& board, int number) {
        // Numbers start at 1 and columns hold fifteen: 33 gives 32 / 15 = 2 and 32 % 15 = 2, the
        // third view of the third column. It needs a number from 1 to 75 and a column that was
        // built.
        return *board.columns[static_cast<std::size_t>((number - 1) / 15)]->child(
            static_cast<std::size_t>((number - 1) % 15));
    }
};

TEST_F(GeneratedNumbersManagerTest, NothingIsCalledBeforeTheFirstBall) {
    matchscene::Board board = matchscene::addBoard(scene());
    for (int n = 1; n <= 75; ++n)
        EXPECT_FALSE(board.manager.CheckIfNumberWasGenerated(n)) << n;
    // The board's numbers start at 1, so 0 can stand for no ball yet.
    EXPECT_EQ(board.manager.LastGeneratedNumber(), 0);
}

TEST_F(GeneratedNumbersManagerTest, CalledNumberStaysLitWhileTheLastNumberMovesOn) {
    matchscene::Board board = matchscene::addBoard(scene());
    // A copy, taken before the call, to show later which colours the call leaves alone.
    const engine::ButtonColors before = viewOf(board, 33).get<engine::Button>()->colors;
    // N 33: the third of five letters, then the third of N's fifteen; B 4: the first letter, then
    // the fourth of B's fifteen.
    platform.setStream({0.5f, 0.15f, 0.0f, 0.21f});
    // Each ball takes two values. Of five letters 0.5 gives 2.5, index 2, which is N; of fifteen
    // numbers 0.15 gives 2.25, index 2, so 31 + 2 = 33. The next pair gives index 0, B, and 3.15,
    // index 3, so 1 + 3 = 4.
    source.RequestNextBingoBall();
    EXPECT_TRUE(board.manager.CheckIfNumberWasGenerated(33));
    EXPECT_EQ(board.manager.LastGeneratedNumber(), 33);

    source.RequestNextBingoBall();
    EXPECT_EQ(board.manager.LastGeneratedNumber(), 4);
    for (int n = 1; n <= 75; ++n) {
        // Both called numbers stay lit, and the other 73 must stay dark.
        EXPECT_EQ(board.manager.CheckIfNumberWasGenerated(n), n == 33 || n == 4) << n;
    }

    const engine::SceneObject& view = viewOf(board, 33);
    const engine::Button& button = *view.get<engine::Button>();
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(button.colors.normal, kRed);
    EXPECT_EQ(button.colors.highlighted, kRed);
    EXPECT_EQ(button.colors.disabled, kRed);
    EXPECT_EQ(button.colors.pressed, before.pressed);
    EXPECT_EQ(button.colors.selected, before.selected);
    EXPECT_EQ(button.colors.colorMultiplier, before.colorMultiplier);
    EXPECT_EQ(button.colors.fadeDuration_s, before.fadeDuration_s);
    EXPECT_EQ(button.tint(), kRed);  // never interactable: drawn in its disabled colour
    EXPECT_EQ(labelOf(view).color, kWhite);
    EXPECT_TRUE(view.get<GeneratedNumberView>()->Generated());

    const engine::SceneObject& uncalled = viewOf(board, 34);
    EXPECT_FALSE(uncalled.get<GeneratedNumberView>()->Generated());
    // Number 34 is the neighbour of 33 in the same column, so a wrong index or colours shared
    // between views would show here.
    EXPECT_NE(uncalled.get<engine::Button>()->tint(), kRed);
}

TEST_F(GeneratedNumbersManagerTest, EachColumnHoldsItsFifteenNumbersAscendingAndDisabled) {
    matchscene::Board board = matchscene::addBoard(scene());
    for (int c = 0; c < 5; ++c) {
        // Column c runs from 1 + 15c to 15(c + 1), so column 2 holds 31 to 45.
        EXPECT_EQ(columnTexts(*board.columns[c]), texts(1 + 15 * c, 15 * (c + 1)))
            << "column " << c;
        for (const engine::SceneObject* child : board.columns[c]->children()) {
            EXPECT_FALSE(child->get<engine::Button>()->interactable);
            EXPECT_EQ(child->localScale(), (engine::Vec3{1, 1, 1}));
        }
    }
}

TEST_F(GeneratedNumbersManagerTest, MissingColumnStopsTheBuildAtItsFirstNumber) {
    // Columns count from 0, so the missing one would hold 31 to 45. The build goes up through the
    // numbers and stops at 31, which leaves the two columns after it empty although they exist.
    matchscene::Board board = matchscene::addBoard(scene(), /*missingColumn=*/2);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Can't get parent for number: 31"));
    EXPECT_EQ(columnTexts(*board.columns[0]), texts(1, 15));
    EXPECT_EQ(columnTexts(*board.columns[1]), texts(16, 30));
    EXPECT_TRUE(board.columns[3]->children().empty());
    EXPECT_TRUE(board.columns[4]->children().empty());
    // The half-built board answers for every number without failing.
    for (int n = 1; n <= 75; ++n)
        EXPECT_FALSE(board.manager.CheckIfNumberWasGenerated(n)) << n;
}

TEST_F(GeneratedNumbersManagerTest, NumberOffTheBoardReadsAsNeverCalled) {
    matchscene::Board board = matchscene::addBoard(scene());
    // 0 and 76 lie just outside the board at either end; the others are further off.
    for (int number : {0, -1, 76, 1000}) {
        EXPECT_FALSE(board.manager.CheckIfNumberWasGenerated(number)) << number;
    }
}

TEST_F(GeneratedNumbersManagerTest, BuildingTheBoardDrawsNothingFromTheMatchStream) {
    matchscene::addBoard(scene());
    // A value drawn while building would shift the stream, and every later ball would be a
    // different one.
    EXPECT_EQ(platform.valuesUsed(), 0u);
    source.RequestNextBingoBall();
    EXPECT_EQ(platform.valuesUsed(), 2u);
}

TEST_F(GeneratedNumbersManagerTest, BoardHearsEachBallOnceThroughTheLocatedCaller) {
    matchscene::Board board = matchscene::addBoard(scene());
    EXPECT_EQ(source.BingoBallGenerated().handlerCount(), 1);
    source.Begin(3.0f);
    // The first ball comes after 0.1 s and the next 3 s later, so 0.2 s holds exactly one.
    runFor(0.2);  // the constant 0 stream calls B 1 first
    EXPECT_EQ(board.manager.LastGeneratedNumber(), 1);
    EXPECT_TRUE(board.manager.CheckIfNumberWasGenerated(1));
}

}  // namespace
}  // namespace game
