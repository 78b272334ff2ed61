/*
 * Runs a BingoBallsSource on simulated time and checks which balls it calls, and what happens once
 * the set is used up or the source is stopped. The handler added by listen() collects the called
 * numbers. The platform's count of used random values tells whether a ball was drawn even when no
 * event is heard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/BingoBallsSource.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

namespace game {
namespace {

class BingoBallsSourceTest : public EngineTest {
  protected:
    BingoBallsSource& source = matchscene::addBallsSource(scene());
    engine::ScriptedPlatform& platform = matchscene::platform(engine);
    std::vector<int> called;

    void listen() {
        source.BingoBallGenerated().subscribe(
            this, [this](IBingoBallsSource& sender, const BingoBallGeneratedEventArgs& e) {
                EXPECT_EQ(&sender, static_cast<IBingoBallsSource*>(&source));
                called.push_back(e.Ball().Number());
            });
    }
    int allBallsErrors() const {
        return log.count(engine::LogLevel::Error, "All balls were already generated");
    }
};

TEST_F(BingoBallsSourceTest, EveryNumberOnceThenEachLaterRequestFailsWithoutAnEvent) {
    listen();
    source.Begin(1.0f);
    runFor(0.1 + 74 + 0.5);  // balls at 0.1, 1.1, ..., 74.1
    ASSERT_EQ(called.size(), 75u);
    // Balls come in drawing order, so a sorted copy is compared with 1 to 75; a repeated number
    // would push another one out.
    std::vector<int> sorted = called;
    std::sort(sorted.begin(), sorted.end());
    for (int n = 1; n <= 75; ++n)
        EXPECT_EQ(sorted[n - 1], n);
    EXPECT_EQ(allBallsErrors(), 0);

    // The timer goes on after the last ball: the request at 75.1 falls in this second and the one
    // at 76.1 in the next, each adding one error.
    runFor(1.0);
    EXPECT_EQ(allBallsErrors(), 1);
    runFor(1.0);
    EXPECT_EQ(allBallsErrors(), 2);
    EXPECT_EQ(called.size(), 75u);
}

TEST_F(BingoBallsSourceTest, StopIsFinalEvenWhenBegunAgain) {
    listen();
    source.Begin(3.0f);
    runFor(0.2);
    ASSERT_EQ(called.size(), 1u);
    source.Stop();
    EXPECT_FALSE(source.object().activeSelf());
    // Ten seconds at 0.5 would have room for about 20 balls, so an unchanged count rules out
    // silent draws too.
    const std::size_t used = platform.valuesUsed();

    source.Begin(0.5f);
    runFor(10);
    EXPECT_EQ(called.size(), 1u);
    EXPECT_EQ(platform.valuesUsed(), used);
}

TEST_F(BingoBallsSourceTest, BallIsDrawnEvenWithNoOneListening) {
    source.Begin(3.0f);
    runFor(0.2);
    // One ball costs two values, one for the letter and one for the number.
    EXPECT_EQ(platform.valuesUsed(), 2u);
}

}  // namespace
}  // namespace game
