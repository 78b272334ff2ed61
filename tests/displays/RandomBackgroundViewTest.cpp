/*
 * Checks that a background view picks one of its pictures at random when it is created. The pick
 * must come from the engine's own generator and not from the platform's match stream, which
 * decides the balls. To predict it, the tests run a second generator with the same seed beside the
 * engine's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "displays/RandomBackgroundView.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

namespace game {
namespace {

class RandomBackgroundViewTest : public EngineTest {
  protected:
    std::vector<engine::SpriteRef> pictures(int count) {
        std::vector<engine::SpriteRef> out;
        for (int i = 0; i < count; ++i) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = "background" + std::to_string(i);
            out.push_back(sprite);
        }
        return out;
    }
    // Builds the view in one batch, so the pictures are set before its creation hook.
    RandomBackgroundView& addView(std::vector<engine::SpriteRef> backgrounds, bool withImage,
                                  engine::SpriteRef initial = nullptr) {
        // The view must get its pictures before the batch ends and its creation hook runs, or it
        // would find none to pick from.
        engine::Scene::Batch batch(scene());
        engine::SceneObject& o = scene().create({.name = "Background"});
        if (withImage) o.add<engine::Image>().sprite = std::move(initial);
        auto& view = o.add<RandomBackgroundView>();
        view._backgrounds = std::move(backgrounds);
        return view;
    }
};

TEST_F(RandomBackgroundViewTest, PictureComesFromTheEngineGeneratorNeverTheMatchStream) {
    const std::vector<engine::SpriteRef> backgrounds = pictures(4);
    engine::Random expected(0x5EEDC0FFEEULL);
    engine.random().reseed(0x5EEDC0FFEEULL);
    for (int round = 0; round < 6; ++round) {
        RandomBackgroundView& view = addView(backgrounds, true);
        // Both generators stay in step as long as creating a view makes exactly one draw from this
        // range; the six rounds would expose an extra or missing draw.
        const int index = expected.range(0, 4);
        EXPECT_EQ(view.object().get<engine::Image>()->sprite, backgrounds[index]) << round;
    }
    EXPECT_EQ(matchscene::platform(engine).valuesUsed(), 0u);
}

TEST_F(RandomBackgroundViewTest, WithoutPicturesOrImageNothingChanges) {
    const auto initial = pictures(1).front();
    RandomBackgroundView& noPictures = addView({}, true, initial);
    EXPECT_EQ(noPictures.object().get<engine::Image>()->sprite, initial);

    // Reseeded after the first view, so that the check below concerns the view without an image
    // alone.
    engine.random().reseed(7);
    RandomBackgroundView& noImage = addView(pictures(3), false);
    EXPECT_EQ(noImage.object().get<engine::Image>(), nullptr);
    // No pick was made: the generator is where the reseed left it.
    engine::Random untouched(7);
    // Equal next values show that no draw was made.
    EXPECT_EQ(engine.random().next(), untouched.next());
}

}  // namespace
}  // namespace game
