/*
 * Checks how the pool of ball views is built, what its views look like at first and which view it
 * offers next. The tests build their pools under a rectangle on a canvas, both made afresh by the
 * fixture. A view is free while its own object is inactive, so the tests flip that flag by hand,
 * as a user of the pool would.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "displays/BingoBallObjectPool.h"
#include "displays/BingoBallView.h"
#include "scenes/BallTemplates.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

namespace game {
namespace {

class BingoBallObjectPoolTest : public EngineTest {
  protected:
    engine::SceneObject& ui = matchscene::canvas(scene(), "Canvas");
    engine::SceneObject& parent = matchscene::rect(scene(), "Tube", ui, {0, 300}, {1000, 200});
};

class PoolSizeTest : public BingoBallObjectPoolTest,
                     public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(PoolSizeTest, CountOfZeroOrLessIsRefused) {
    const std::size_t objects = scene().objectCount();
    try {
        BingoBallObjectPool pool(parent, bingoBallViewTemplate(), GetParam());
        FAIL() << "a pool of " << GetParam();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Can't initialize objects pool. Instances count should be greater than zero");
    }
    // A refused count must leave no half-made view behind in the scene.
    EXPECT_EQ(scene().objectCount(), objects);
}
INSTANTIATE_TEST_SUITE_P(Counts, PoolSizeTest, ::testing::Values(0, -1, -7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sign is spelled out: -7 becomes Minus7 and 0 stays 0.
                             return info.param < 0 ? "Minus" + std::to_string(-info.param)
                                                   : std::to_string(info.param);
                         });

TEST_F(BingoBallObjectPoolTest, ViewsAreHiddenChildrenAtUnitScaleNamedInCreationOrder) {
    BingoBallObjectPool pool(parent, bingoBallViewTemplate(), 3);
    ASSERT_EQ(pool.Views().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const engine::SceneObject& o = pool.Views()[static_cast<std::size_t>(i)]->object();
        EXPECT_EQ(o.name(), "BingoBallView_" + std::to_string(i));
        EXPECT_EQ(o.parent(), &parent);
        EXPECT_EQ(o.localScale(), (engine::Vec3{1, 1, 1}));
        EXPECT_FALSE(o.activeSelf());
    }
}

TEST_F(BingoBallObjectPoolTest, HandsOutTheFirstHiddenViewAndNoneWhenAllAreShown) {
    BingoBallObjectPool pool(parent, bingoBallViewTemplate(), 3);
    const auto& views = pool.Views();
    EXPECT_EQ(pool.GetBingoBallView(), views[0]);
    views[0]->object().setActive(true);
    views[2]->object().setActive(true);
    // Views 0 and 2 are shown, so the search from the front passes 0 and stops at 1.
    EXPECT_EQ(pool.GetBingoBallView(), views[1]);
    views[1]->object().setActive(true);
    // With all three shown the result is empty instead of a fourth view, so a caller has to test
    // it before use.
    EXPECT_FALSE(pool.GetBingoBallView());
    views[0]->Disable();
    EXPECT_EQ(pool.GetBingoBallView(), views[0]);
}

TEST_F(BingoBallObjectPoolTest, BallInViewUnderAHiddenTubeIsNotHandedOutAgain) {
    BingoBallObjectPool pool(parent, bingoBallViewTemplate(), 2);
    pool.Views()[0]->object().setActive(true);
    // Hiding the parent makes both views inactive in the hierarchy, while view 0 keeps its own
    // active flag. Judged by the hierarchy, view 0 would look free and a ball in play would be
    // handed out twice.
    parent.setActive(false);
    EXPECT_EQ(pool.GetBingoBallView(), pool.Views()[1]);
}

}  // namespace
}  // namespace game
