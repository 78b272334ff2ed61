/*
 * Checks the ways a sprite's pixels leave the engine through SDL: copied into a surface, written
 * to a PNG and handed to a window as its icon. The tests share one small sample, and two of them
 * compare raw pixels, so a swapped channel, a lost alpha or a skewed row shows. A sprite with too
 * few pixels for its size must be refused.
 */
#include "platform/backend/sdl/SdlSpriteImage.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Three pixels wide so SDL's row padding, if any, would show: red, half-clear green, clear blue.
Sprite sample() {
    Sprite s;
    s.width = 3;
    s.height = 2;
    s.pixels = {0xFF0000FFu, 0x8000FF00u, 0x00FF0000u, 0xFFFFFFFFu, 0xFF000000u, 0x40102030u};
    return s;
}

uint32_t pixelOf(const SDL_Surface& surface, int x, int y) {
    uint32_t p = 0;
    // The pitch is in bytes and may exceed the sample's 3 × 4 = 12, so rows are found by it and
    // not by the width.
    std::memcpy(&p, static_cast<const char*>(surface.pixels) + y * surface.pitch + x * 4, 4);
    return p;
}

TEST(SdlSpriteImage, SurfaceCopiesEveryPixelInTheSpritesByteOrder) {
    const Sprite s = sample();
    SurfacePtr surface = surfaceOf(s);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            EXPECT_EQ(pixelOf(*surface, x, y), s.pixels[static_cast<size_t>(y * 3 + x)]) << x << y;
}

TEST(SdlSpriteImage, EmptyOrTornSpriteMakesNoSurfaceNoIconAndNoFile) {
    CaptureLog log;
    Sprite torn = sample();
    // Five pixels are left for a 3 × 2 picture that needs six.
    torn.pixels.pop_back();
    EXPECT_FALSE(surfaceOf(Sprite{}));
    EXPECT_FALSE(surfaceOf(torn));
    EXPECT_FALSE(setWindowIcon(nullptr, sample()));
    const auto file = std::filesystem::temp_directory_path() / "quillmere-torn-icon.png";
    EXPECT_FALSE(savePng(torn, file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "empty picture"));
}

TEST(SdlSpriteImage, PngReadsBackAsTheSamePixels) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("quillmere-icon-" + std::to_string(std::random_device{}()) + ".png");
    const Sprite s = sample();
    ASSERT_TRUE(savePng(s, file));
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    // Removed before the load is checked, so a failed assertion leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded) << IMG_GetError();
    // The loader picks a surface format to suit the file, so the pixels are brought to RGBA32
    // before pixelOf compares them.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(rgba);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            EXPECT_EQ(pixelOf(*rgba, x, y), s.pixels[static_cast<size_t>(y * 3 + x)]) << x << y;
}

TEST(SdlSpriteImage, AWindowTakesTheIcon) {
    if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    SdlWindow window({.width = 90, .height = 160, .hidden = true});
    EXPECT_TRUE(setWindowIcon(window.window(), sample()));
}

}  // namespace
}  // namespace engine
