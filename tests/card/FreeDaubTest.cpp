// The free daub on a real card: it opens while a cell is left to mark, and with every cell
// marked it ends at once, like the ball pick with nothing to offer.
#include <gtest/gtest.h>

#include <ostream>

#include "card/BingoCardView.h"
#include "scoring/timereffect.h"
#include "support/CardScene.h"

namespace game {
namespace {

using engine::LogLevel;

struct FreeDaubCase {
    const char* name;
    int unmarked;
    bool opens;
};

void PrintTo(const FreeDaubCase& c, std::ostream* os) {
    *os << c.name;
}

class FreeDaubTest : public cardscene::ClaimSceneTest,
                     public ::testing::WithParamInterface<FreeDaubCase> {
  protected:
    BingoCardView& card = addCard();

    FreeDaubTest() { clock.timer.timerIsRunning = true; }
};

TEST_P(FreeDaubTest, OpensOnlyWhileACellIsLeftToMark) {
    const FreeDaubCase& c = GetParam();
    leaveUnmarked(card, c.unmarked);
    step();  // the start steps have run (the meter's sets the game speed)
    meter.TimeScaleinGame = 1.4f;
    engine.clock().setTimeScale(1.4f);
    int taken = 0;
    meter.PowerupTaken.subscribe(&taken, [&taken](std::int32_t kind) {
        EXPECT_EQ(kind, powerups::kFreeDaub);
        ++taken;
    });

    meter.freedaub();
    step();

    EXPECT_EQ(taken, 1);
    EXPECT_EQ(meter.isfreedaub, c.opens);
    EXPECT_EQ(meter.isCountingFreedaub, c.opens);
    // Nothing hides BINGO! nor holds the match when there is nothing to mark.
    EXPECT_EQ(card._bingoButton->object().activeSelf(), !c.opens);
    EXPECT_EQ(clock.timer.timerIsRunning, !c.opens);
    EXPECT_EQ(engine.clock().timeScale(), c.opens ? 0.0f : 1.4f);
    EXPECT_EQ(log.has(LogLevel::Warning, "No unmarked cell left for the free daub."), !c.opens);
}

INSTANTIATE_TEST_SUITE_P(Cards, FreeDaubTest,
                         ::testing::Values(FreeDaubCase{"OneCellLeft", 1, true},
                                           FreeDaubCase{"EveryCellMarked", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
