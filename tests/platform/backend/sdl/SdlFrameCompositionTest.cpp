// A steady screen costs little: what stays the same is composed once into one texture, drawn
// as a single quad under what moves, and a frame that would change nothing is not drawn. The
// picture is the same as drawing everything every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/ui/SpritePainter.h"

namespace {

using engine::Color;

class FrameCompositionTest : public SdlSceneTest {
  protected:
    static constexpr Color kBars = Color::hex(0x07070D);

    // A full-screen backdrop, a soft disc over it, and a small square that moves when asked.
    void build() {
        engine::SpritePainter backdrop(270, 480);
        backdrop.fill(engine::Paint::vertical(Color::hex(0x2A1F7A), Color::hex(0x7A2E9E), 0, 480));
        image(*canvas, {540, 960}, {1080, 1920}, {1, 1, 1, 1}).sprite = backdrop.finish("back");
        engine::SpritePainter disc(200, 200);
        disc.circle({100, 100}, 90, engine::Paint::solid({1, 1, 1, 0.5f}), 20);
        discImage = &image(*canvas, {540, 1300}, {400, 400}, {1, 0.8f, 0.2f, 1});
        discImage->sprite = disc.finish("disc");
        mover = &image(*canvas, {200, 400}, {120, 120}, Color::hex(0x00C060)).object();
    }

    bool frame() {
        engine->frame(1.0 / 60);
        return app->ui().drawFrame(scene(), app->window().letterbox(), kBars, false);
    }

    engine::SurfacePtr read() { return app->window().readPixels(); }

    // The same scene drawn in full, the old way, and read back.
    engine::SurfacePtr drawnInFull() {
        app->ui().invalidate();
        SDL_SetRenderDrawColor(app->window().renderer(), 7, 7, 13, 255);
        SDL_RenderClear(app->window().renderer());
        app->ui().draw(scene(), app->window().letterbox());
        return read();
    }

    static double meanDifference(const SDL_Surface& a, const SDL_Surface& b) {
        double total = 0;
        for (int y = 0; y < a.h; ++y) {
            const auto* ra = static_cast<const uint8_t*>(a.pixels) + y * a.pitch;
            const auto* rb = static_cast<const uint8_t*>(b.pixels) + y * b.pitch;
            for (int x = 0; x < a.w * 4; ++x)
                total += std::abs(ra[x] - rb[x]);
        }
        return total / (a.w * a.h * 4.0);
    }

    engine::SceneObject* mover = nullptr;
    engine::Image* discImage = nullptr;
};

TEST_F(FrameCompositionTest, ASteadyScreenIsDrawnOnceAndThenNotAgain) {
    build();
    EXPECT_TRUE(frame());
    int drawn = 0;
    for (int i = 0; i < 100; ++i)
        drawn += frame() ? 1 : 0;
    EXPECT_EQ(drawn, 0) << "nothing moved";
    mover->setLocalPosition(mover->localPosition() + engine::Vec3{10, 0, 0});
    EXPECT_TRUE(frame()) << "a move is drawn at once";
}

TEST_F(FrameCompositionTest, WhileOnePictureMovesTheRestIsOneQuadAndLooksTheSame) {
    build();
    for (int i = 0; i < 120; ++i) {
        mover->setLocalPosition(mover->localPosition() +
                                engine::Vec3{i % 2 == 0 ? 4.0f : -4.0f, 0, 0});
        ASSERT_TRUE(frame());
    }
    // The composed backdrop and disc, then the mover: about one window's worth of pixels.
    EXPECT_EQ(app->ui().lastFrame().calls, 2);
    EXPECT_LT(app->ui().lastFrame().fill(), 1.1);
    const engine::SurfacePtr composed = read();

    // The same scene drawn in full, the old way.
    app->ui().invalidate();
    SDL_SetRenderDrawColor(app->window().renderer(), 7, 7, 13, 255);
    SDL_RenderClear(app->window().renderer());
    app->ui().draw(scene(), app->window().letterbox());
    const engine::SurfacePtr full = read();
    ASSERT_TRUE(composed && full);
    EXPECT_LT(meanDifference(*composed, *full), 0.5);
}

TEST_F(FrameCompositionTest, APictureThatChangesLeavesTheComposedLayerAtOnce) {
    build();
    for (int i = 0; i < 60; ++i)
        frame();
    pixels = read();
    const Rgb warm = at({540, 1300});
    discImage->color = Color::hex(0x0080FF);
    ASSERT_TRUE(frame());
    pixels = read();
    const Rgb cool = at({540, 1300});
    EXPECT_GT(warm.r, warm.b);
    EXPECT_GT(cool.b, cool.r) << "the disc shows its new colour, not the composed old one";
}

TEST_F(FrameCompositionTest, APictureLeavingTheComposedLayerIsMendedOnlyWhereItLay) {
    build();
    // The disc flickers, so every frame is drawn; all else is composed after a while.
    int flicker = 0;
    const auto step = [&] {
        discImage->color = ++flicker % 2 == 0 ? Color{1, 0.8f, 0.2f, 1} : Color{1, 0.7f, 0.2f, 1};
        return frame();
    };
    for (int i = 0; i < 60; ++i)
        step();
    const auto fullDraw = [&] {
        app->ui().invalidate();
        SDL_SetRenderDrawColor(app->window().renderer(), 7, 7, 13, 255);
        SDL_RenderClear(app->window().renderer());
        app->ui().draw(scene(), app->window().letterbox());
        return read();
    };
    // The mover moves: it leaves the composed picture, which is mended where it was only (composing
    // it all again fills about three windows: clear, backdrop, the quad).
    mover->setLocalPosition(mover->localPosition() + engine::Vec3{300, 200, 0});
    ASSERT_TRUE(step());
    EXPECT_LT(app->ui().lastFrame().fill(), 1.2);
    const engine::SurfacePtr left = read();
    const engine::SurfacePtr full = fullDraw();
    ASSERT_TRUE(left && full);
    EXPECT_LT(meanDifference(*left, *full), 0.5) << "a ghost where the mover was";
}

// The mover moves every frame, so every frame is drawn: the disc costs a draw call of its own
// while it changes (the composed quad, the disc, the mover) and none once composed.
class StillPictureJoinTest : public FrameCompositionTest {
  protected:
    bool step(bool changeDisc) {
        mover->setLocalPosition(mover->localPosition() +
                                engine::Vec3{++moves_ % 2 ? 4.0f : -4.0f, 0, 0});
        if (changeDisc) discImage->color = ++shades_ % 2 ? kWarmer : kWarm;
        return frame();
    }
    long calls() const { return app->ui().lastFrame().calls; }
    static constexpr Color kWarm{1, 0.8f, 0.2f, 1}, kWarmer{1, 0.7f, 0.2f, 1};
    int moves_ = 0, shades_ = 0;
};

TEST_F(StillPictureJoinTest, APictureStandingStillIsComposedWithinADozenFrames) {
    build();
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(step(true));
    ASSERT_EQ(calls(), 3);
    int frames = 0;
    while (calls() > 2 && frames < 60) {
        ASSERT_TRUE(step(false));
        ++frames;
    }
    EXPECT_LE(frames, 12) << "the still disc was drawn on its own " << frames << " frames";
}

TEST_F(StillPictureJoinTest, APictureChangingEveryTwentyFramesIsComposedBetweenItsChanges) {
    build();
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(step(false));
    for (int change = 0; change < 4; ++change) {
        ASSERT_TRUE(step(true));
        for (int i = 1; i < 20; ++i)
            ASSERT_TRUE(step(false));
        EXPECT_EQ(calls(), 2) << "the disc not composed in the 20 frames after change " << change;
    }
}

TEST_F(FrameCompositionTest, TheFirstFrameFillsTheBackdropOnceWithoutAClearUnderIt) {
    build();
    ASSERT_TRUE(frame());
    // The backdrop hides the canvas's own colour and the bars' clear: it, the disc and the
    // mover are all that is filled.
    EXPECT_LT(app->ui().lastFrame().fill(), 1.2);
}

// A dialog's dim over the whole screen, a picture ticking under it (a clock) and one moving
// over it (a popping ball): the dim and what lies under it are composed within a few frames,
// the ticking picture is drawn again where it lies, and the screen is what a full draw gives.
TEST_F(FrameCompositionTest, UnderAStillDimOnlyWhatMovesIsDrawnAndTheScreenIsTheSame) {
    build();
    for (int i = 0; i < 60; ++i)
        frame();
    image(*canvas, {540, 960}, {1080, 1920}, {0.02f, 0.02f, 0.08f, 0.6f});
    engine::SceneObject& ball =
        image(*canvas, {540, 700}, {200, 200}, Color::hex(0xFFC233)).object();
    double worst = 0;
    for (int i = 0; i < 60; ++i) {
        mover->setLocalPosition(mover->localPosition() +
                                engine::Vec3{i % 2 == 0 ? 4.0f : -4.0f, 0, 0});
        ball.setLocalScale({1.0f + 0.01f * static_cast<float>(i % 7), 1, 1});
        ASSERT_TRUE(frame());
        if (i >= 5) worst = std::max(worst, app->ui().lastFrame().fill());
    }
    EXPECT_LE(worst, 1.5) << "the dim is not drawn live, nor the screen composed again";
    const engine::SurfacePtr composed = read();
    const engine::SurfacePtr full = drawnInFull();
    ASSERT_TRUE(composed && full);
    EXPECT_LT(meanDifference(*composed, *full), 0.5) << "the mover under the dim is dimmed";
}

TEST_F(FrameCompositionTest, ADimOverASteadyScreenJoinsItWithoutComposingItAllAgain) {
    build();
    // The mover flickers, so the rest is composed after a while.
    for (int i = 0; i < 60; ++i) {
        mover->setLocalPosition(mover->localPosition() +
                                engine::Vec3{i % 2 == 0 ? 4.0f : -4.0f, 0, 0});
        frame();
    }
    image(*canvas, {540, 960}, {1080, 1920}, {0.02f, 0.02f, 0.08f, 0.6f});
    engine::SceneObject& ball =
        image(*canvas, {540, 700}, {200, 200}, Color::hex(0xFFC233)).object();
    // The ball pops over the dim: every frame is drawn. The dim is drawn live for a few frames,
    // then joins on top of what is held (its own pixels, not the backdrop's again).
    for (int i = 0; i < 20; ++i) {
        ball.setLocalScale({1.0f + 0.01f * static_cast<float>(i % 7), 1, 1});
        ASSERT_TRUE(frame());
        EXPECT_LE(app->ui().lastFrame().fill(), 2.1) << "frame " << i;
        if (i >= 5) {
            EXPECT_LE(app->ui().lastFrame().fill(), 1.1) << "frame " << i;
        }
    }
}

// Under a still dim, two pictures far apart (a clock at the top, a card cell at the bottom)
// change now and then while a ball pops over the dim. Each is drawn again in its own small
// rectangle; one rectangle round both would cover most of the window, cost more than drawing
// the dim live, and switch the renderer back and forth, mending the whole window each time.
TEST_F(FrameCompositionTest, PicturesFarApartUnderAStillDimAreMendedEachInItsOwnPlace) {
    build();
    engine::Image& clock = image(*canvas, {200, 1800}, {160, 60}, Color::hex(0xE0E0E0));
    engine::Image& cell = image(*canvas, {860, 200}, {140, 140}, Color::hex(0x3060F0));
    for (int i = 0; i < 60; ++i)
        frame();
    image(*canvas, {540, 960}, {1080, 1920}, {0.02f, 0.02f, 0.08f, 0.6f});
    engine::SceneObject& ball =
        image(*canvas, {540, 700}, {200, 200}, Color::hex(0xFFC233)).object();
    double worst = 0;
    for (int i = 0; i < 120; ++i) {
        ball.setLocalScale({1.0f + 0.01f * static_cast<float>(i % 7), 1, 1});
        // They change together every few frames, long enough apart to join the dim between.
        if (i % 6 == 0) {
            const float shade = 0.7f + 0.05f * static_cast<float>(i % 4);
            clock.color = {shade, shade, shade, 1};
            cell.color = {0.2f, 0.4f, shade, 1};
        }
        ASSERT_TRUE(frame());
        if (i >= 10) worst = std::max(worst, app->ui().lastFrame().fill());
    }
    EXPECT_LE(worst, 1.5) << "the window is mended, or the dim drawn live, when they change";
    const engine::SurfacePtr composed = read();
    const engine::SurfacePtr full = drawnInFull();
    ASSERT_TRUE(composed && full);
    EXPECT_LT(meanDifference(*composed, *full), 0.5);
}

// Under a still dim a panel grows and shrinks on alternate frames over a deep stack of
// layers: large, drawing it again under the dim costs more than drawing the dim live; small,
// less. Switching ways mends the whole dim, so the renderer keeps to one way (it switched
// every frame once), and the screen is what a full draw gives.
TEST_F(FrameCompositionTest, ACostThatCrossesOnAlternateFramesDoesNotMendTheWindowEachTime) {
    build();
    for (int layer = 0; layer < 3; ++layer)
        image(*canvas, {540, 960}, {1080, 1920}, {0.5f, 0.6f, 0.9f, 0.2f});
    engine::Image& panel = image(*canvas, {540, 1100}, {1000, 1000}, Color::hex(0x204060));
    for (int i = 0; i < 60; ++i)
        frame();
    image(*canvas, {540, 960}, {1080, 1920}, {0.02f, 0.02f, 0.08f, 0.6f});
    engine::SceneObject& ball =
        image(*canvas, {540, 300}, {200, 200}, Color::hex(0xFFC233)).object();
    double worst = 0;
    for (int i = 0; i < 90; ++i) {
        ball.setLocalScale({1.0f + 0.01f * static_cast<float>(i % 7), 1, 1});
        const float size = i % 2 == 0 ? 1.0f : 0.25f;
        panel.object().setLocalScale({size, size, 1});
        ASSERT_TRUE(frame());
        if (i >= 10) worst = std::max(worst, app->ui().lastFrame().fill());
    }
    // Mending the whole window here fills about 6.6 windows with the quad and the dim.
    EXPECT_LE(worst, 5.0) << "a switch mended the whole window";
    const engine::SurfacePtr composed = read();
    const engine::SurfacePtr full = drawnInFull();
    ASSERT_TRUE(composed && full);
    EXPECT_LT(meanDifference(*composed, *full), 0.5);
}

}  // namespace
