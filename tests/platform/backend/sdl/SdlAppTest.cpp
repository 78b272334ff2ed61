// The frame loop's screenshot mode: run N frames, save what the window shows as PNG, stop.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/backend/sdl/SdlSceneTest.h"

namespace {

using engine::Color;

class ScreenshotTest : public SdlSceneTest {
  protected:
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("quillmere-shot-" + std::to_string(std::random_device{}()) + ".png");
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        SdlSceneTest::TearDown();
    }
};

TEST_F(ScreenshotTest, RunsTheFramesAsksThenSavesTheLastOneAsPng) {
    image(*canvas, {270, 480}, {540, 960}, Color::hex(0xE69F00));  // the lower-left quarter
    const long before = engine->clock().frameCount();
    ASSERT_EQ(app->run(*engine, {.frames = 3, .screenshot = file}), 0);
    EXPECT_EQ(engine->clock().frameCount(), before + 3);

    engine::SurfacePtr shot(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(shot) << IMG_GetError();
    engine::SurfacePtr rgba(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    auto px = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(looksLike(px(100, 900), Rgb{0xE6, 0x9F, 0x00}));
    EXPECT_TRUE(looksLike(px(400, 100), rgbOf(kBackground), 0));
}

TEST_F(ScreenshotTest, UnwritableFileFailsTheRunWithAnError) {
    // A missing folder, and a full disk: the write itself fails, not the opening.
    // Careful: not in `file`, which the fixture deletes afterwards.
    for (const char* unwritable : {"/nonexistent-folder/shot.png", "/dev/full"}) {
        engine::CaptureLog capture;
        EXPECT_EQ(app->run(*engine, {.frames = 2, .screenshot = unwritable}), 2) << unwritable;
        EXPECT_TRUE(capture.hasContaining(engine::LogLevel::Error, "Screenshot failed"))
            << unwritable;
    }
}

}  // namespace
