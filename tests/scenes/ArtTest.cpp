// The game's pictures are recipes painted when first drawn, long after Art handed them out: a
// recipe that kept a reference to Art's locals would paint garbage or nothing.
#include "scenes/Art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/ui/SpritePainter.h"

namespace game {
namespace {

int opaquePixels(const engine::SpriteRef& sprite) {
    const engine::SpritePixels painted = engine::paintSprite(*sprite);
    return static_cast<int>(std::count_if(painted.pixels.begin(), painted.pixels.end(),
                                          [](std::uint32_t p) { return (p >> 24) > 200; }));
}

TEST(Art, PicturesWithTheirOwnShapesPaintLaterAsTheyWereDrawn) {
    Art& art = Art::shared();
    // Painted after the calls returned, with other calls in between to reuse their stack.
    const engine::SpriteRef gear = art.gear(90);
    const engine::SpriteRef off = art.vibration(false, 90);
    const engine::SpriteRef on = art.vibration(true, 90);
    (void)art.ball(2, 64);
    const int gearPixels = opaquePixels(gear);
    EXPECT_GT(gearPixels, 90 * 90 / 5) << "the gear's body and teeth";
    EXPECT_LT(gearPixels, 90 * 90 * 3 / 5) << "its hole and the gaps between teeth";
    EXPECT_GT(opaquePixels(off), opaquePixels(on)) << "the struck-through picture has its stroke";
}

}  // namespace
}  // namespace game
