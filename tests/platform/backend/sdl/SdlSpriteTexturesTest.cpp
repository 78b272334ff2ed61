// Sprites in atlas pages, on SDL's software renderer (no display needed): small sprites share a
// page with borders of their own edge pixels, large ones get their own texture, an unchanged
// sprite is uploaded once, and places are reused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlSpriteTextures.h"
#include "platform/ui/SpritePainter.h"

namespace {

using engine::SdlSpriteTextures;

std::shared_ptr<engine::Sprite> sprite(int w, int h, uint32_t rgba = 0xFFFFFFFF) {
    auto s = std::make_shared<engine::Sprite>();
    s->width = w;
    s->height = h;
    s->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), rgba);
    return s;
}

// Rectangles that only share an edge do not intersect for SDL, so places packed tight against each
// other still count as apart.
bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return SDL_HasIntersection(&a, &b);
}

// Grows on all four sides, so the size gains twice `by`: {10, 10, 100, 60} grown by 2 is {8, 8,
// 104, 64}.
SDL_Rect grown(SDL_Rect r, int by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

class SpriteTexturesTest : public ::testing::Test {
  protected:
    engine::SurfacePtr target{
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
    engine::RendererPtr renderer{SDL_CreateSoftwareRenderer(target.get())};
    std::unique_ptr<SdlSpriteTextures> textures =
        std::make_unique<SdlSpriteTextures>(renderer.get());

    void SetUp() override { ASSERT_TRUE(renderer) << SDL_GetError(); }
};

TEST_F(SpriteTexturesTest, SmallSpritesShareOnePageWithoutTouching) {
    auto a = sprite(100, 60), b = sprite(100, 60), c = sprite(30, 200);
    const engine::SpriteTexture ta = textures->textureFor(*a), tb = textures->textureFor(*b),
                                tc = textures->textureFor(*c);
    ASSERT_TRUE(ta && tb && tc);
    EXPECT_EQ(ta.texture, tb.texture);
    EXPECT_EQ(ta.texture, tc.texture);
    EXPECT_EQ(textures->pages(), 1);
    EXPECT_EQ(ta.textureWidth, engine::SdlAtlas::kPageSize);
    EXPECT_EQ(ta.source.w, 100);
    EXPECT_EQ(ta.source.h, 60);
    // Borders included, no two places meet.
    const int border = engine::SdlAtlas::kPadding;
    EXPECT_FALSE(overlap(grown(ta.source, border), grown(tb.source, border)));
    EXPECT_FALSE(overlap(grown(ta.source, border), grown(tc.source, border)));
    EXPECT_FALSE(overlap(grown(tb.source, border), grown(tc.source, border)));
}

TEST_F(SpriteTexturesTest, LargeSpriteGetsATextureOfItsOwn) {
    auto small = sprite(50, 50), large = sprite(engine::SdlAtlas::kLargest + 1, 40);
    const engine::SpriteTexture ts = textures->textureFor(*small),
                                tl = textures->textureFor(*large);
    ASSERT_TRUE(ts && tl);
    EXPECT_NE(ts.texture, tl.texture);
    EXPECT_EQ(tl.source.x, 0);
    EXPECT_EQ(tl.source.w, large->width);
    EXPECT_EQ(tl.textureWidth, large->width);
    EXPECT_EQ(textures->texturesCreated(), 2);
}

TEST_F(SpriteTexturesTest, UnchangedSpriteIsUploadedOnceAndRepaintedOneInPlace) {
    auto s = sprite(40, 40);
    const engine::SpriteTexture first = textures->textureFor(*s);
    for (int i = 0; i < 5; ++i)
        textures->textureFor(*s);
    EXPECT_EQ(textures->uploads(), 1);
    ++s->version;
    const engine::SpriteTexture again = textures->textureFor(*s);
    EXPECT_EQ(textures->uploads(), 2);
    EXPECT_EQ(again.texture, first.texture);
    EXPECT_EQ(again.source.x, first.source.x);
    EXPECT_EQ(again.source.y, first.source.y);
    EXPECT_EQ(textures->texturesCreated(), 1);
}

TEST_F(SpriteTexturesTest, DeadSpritesPlaceIsReused) {
    // Stays alive and holds the first place, so the place looked for below is not just the start
    // of an empty page.
    auto keep = sprite(80, 80);
    textures->textureFor(*keep);
    auto gone = sprite(80, 80);
    const SDL_Rect place = textures->textureFor(*gone).source;
    gone.reset();
    // Two pixels narrower than the dead sprite: a freed place serves a sprite that fits in it, not
    // only one of equal size.
    auto next = sprite(78, 80);
    const SDL_Rect reused = textures->textureFor(*next).source;
    EXPECT_EQ(reused.x, place.x);
    EXPECT_EQ(reused.y, place.y);
}

TEST_F(SpriteTexturesTest, FullPageOpensAnother) {
    std::vector<std::shared_ptr<engine::Sprite>> many;
    const int side = 500;  // with borders, four to a row and four rows to a page
    for (int i = 0; i < 17; ++i) {
        many.push_back(sprite(side, side));
        ASSERT_TRUE(textures->textureFor(*many.back()));
    }
    EXPECT_EQ(textures->pages(), 2);
}

// A cache of art keeps sprites alive that no screen shows now: when the pages are full their
// places go to what is drawn, before a new page opens, and they are uploaded again when drawn.
TEST_F(SpriteTexturesTest, SpritesKeptUndrawnGiveWayBeforeANewPage) {
    textures->atlas().setReclaim([this] { return textures->dropUnshown(); });
    std::vector<std::shared_ptr<engine::Sprite>> cached;
    for (int i = 0; i < 16; ++i) {  // with borders, the first page holds 16
        cached.push_back(sprite(500, 500, 0xFF0000FFu + static_cast<uint32_t>(i)));
        ASSERT_TRUE(textures->textureFor(*cached.back()));
    }
    ASSERT_EQ(textures->pages(), 1);
    textures->endFrame();
    // Drawn in this frame and the one before: kept.
    auto shown = sprite(500, 500);
    textures->textureFor(*cached[0]);
    textures->endFrame();
    textures->textureFor(*cached[0]);
    const engine::SpriteTexture placed = textures->textureFor(*shown);
    ASSERT_TRUE(placed);
    EXPECT_EQ(textures->pages(), 1);
    EXPECT_EQ(placed.texture, textures->textureFor(*cached[0]).texture);
    // One not drawn lately is uploaded again with its own pixels.
    const long uploads = textures->uploads();
    const engine::SpriteTexture again = textures->textureFor(*cached[5]);
    ASSERT_TRUE(again);
    EXPECT_EQ(textures->uploads(), uploads + 1);
    EXPECT_EQ(textures->pages(), 1);
    EXPECT_EQ(again.source.w, 500);
}

TEST_F(SpriteTexturesTest, BorderRepeatsTheSpritesEdgePixels) {
    // Left column red, the rest green; the border to the left must be red, to the right green.
    auto s = sprite(8, 8, 0xFF00FF00);
    for (int y = 0; y < 8; ++y)
        s->pixels[static_cast<size_t>(y) * 8] = 0xFF0000FF;
    const engine::SpriteTexture t = textures->textureFor(*s);
    const int border = engine::SdlAtlas::kPadding;
    const SDL_Rect withBorder = grown(t.source, border);
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer.get());
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect dest{0, 0, withBorder.w, withBorder.h};
    SDL_RenderCopy(renderer.get(), t.texture, &withBorder, &dest);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    auto px = [&](int x, int y) {
        return static_cast<const uint32_t*>(target->pixels)[y * target->pitch / 4 + x];
    };
    for (int y = 0; y < withBorder.h; ++y) {
        EXPECT_EQ(px(0, y), 0xFF0000FFu) << y;
        EXPECT_EQ(px(withBorder.w - 1, y), 0xFF00FF00u) << y;
    }
}

TEST(SpriteTexturesLifetimeTest, SpriteOutlivingItsRendererIsUploadedAnewForTheNext) {
    auto s = sprite(20, 20);
    for (int round = 0; round < 2; ++round) {
        engine::SurfacePtr target(
            SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
        engine::RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
        SdlSpriteTextures textures(renderer.get());
        EXPECT_TRUE(textures.textureFor(*s));
        EXPECT_EQ(textures.uploads(), 1);
    }
    s.reset();  // its upload belongs to a renderer that is gone: left alone
}

TEST_F(SpriteTexturesTest, EmptySpriteHasNothingToDraw) {
    auto empty = sprite(0, 0);
    EXPECT_FALSE(textures->textureFor(*empty));
    auto torn = sprite(10, 10);
    // 20 pixels where 10 × 10 needs 100.
    torn->pixels.resize(20);
    EXPECT_FALSE(textures->textureFor(*torn));
}

}  // namespace

namespace {

engine::SpriteRef painted(int w, int h) {
    engine::SpritePainter p(w, h);
    p.roundedRect({2, 2}, {static_cast<float>(w) - 4, static_cast<float>(h) - 4}, 6,
                  engine::Paint::solid({1, 0, 0, 1}));
    return p.finish("painted");
}

TEST_F(SpriteTexturesTest, APaintedSpriteIsPaintedAtTheScaleAskedAndAgainOnlyWhenLarger) {
    const engine::SpriteRef s = painted(200, 100);
    const long before = engine::paintedPixelCount();
    const engine::SpriteTexture half = textures->textureFor(*s, 0.5f);
    ASSERT_TRUE(half);
    EXPECT_EQ(half.source.w, 100);
    EXPECT_EQ(half.source.h, 50);
    EXPECT_TRUE(s->pixels.empty()) << "the pixels live in the texture only";
    const long long afterHalf = engine::paintedPixelCount();
    EXPECT_GT(afterHalf, before);

    // Smaller, or the same: the upload serves.
    EXPECT_EQ(textures->textureFor(*s, 0.25f).source.w, 100);
    EXPECT_EQ(textures->textureFor(*s, 0.5f).source.w, 100);
    EXPECT_EQ(engine::paintedPixelCount(), afterHalf);
    EXPECT_EQ(textures->uploads(), 1);

    const engine::SpriteTexture full = textures->textureFor(*s, 1);
    EXPECT_EQ(full.source.w, 200);
    EXPECT_EQ(full.source.h, 100);
    EXPECT_EQ(textures->uploads(), 2);
}

}  // namespace
