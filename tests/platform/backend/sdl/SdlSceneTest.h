#pragma once
// SdlSceneTest: a real window (540 × 960 unless a test asks otherwise, so one canvas unit is half
// a pixel) and an engine whose scene a test builds, draws and reads back pixel by pixel. Needs a
// display: scripts/test starts a virtual one when there is none; without any the tests skip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "platform/backend/sdl/SdlApp.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb rgbOf(engine::Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// Colours come back through the renderer's blending and filtering: allow a little.
inline bool closeTo(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
inline ::testing::AssertionResult looksLike(Rgb actual, Rgb expected, int tolerance = 3) {
    if (closeTo(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the pixel is " << actual << ", expected " << expected << " within " << tolerance;
}

inline bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (wayland && *wayland) || (driver && *driver);
}

class SdlSceneTest : public ::testing::Test {
  public:
    static constexpr engine::Color kBackground = engine::Color::hex(0x202040);

  protected:
    engine::CaptureLog log;
    std::unique_ptr<engine::SdlApp> app;  // before the engine, so it outlives the scene's pictures
    std::unique_ptr<engine::Engine> engine;
    engine::SceneObject* canvas = nullptr;
    engine::SurfacePtr pixels;

    virtual engine::WindowConfig window() const { return {.width = 540, .height = 960}; }

    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs these under Xvfb";
        app = std::make_unique<engine::SdlApp>(window());
        engine = std::make_unique<engine::Engine>();
        canvas = &scene().create({.name = "Canvas"});
        canvas->add<engine::Canvas>().background = kBackground;
    }
    void TearDown() override {
        engine.reset();
        app.reset();
    }

    engine::Scene& scene() { return engine->scene(); }

    // A child of `parent` with its centre at `centre` (canvas units from the parent's
    // bottom-left corner) and this size.
    engine::SceneObject& node(engine::SceneObject& parent, engine::Vec2 centre, engine::Vec2 size,
                              std::string name = "Node") {
        engine::SceneObject& o = scene().create({.name = std::move(name), .parent = &parent});
        o.add<engine::RectTransform>().place({0, 0}, centre, size);
        return o;
    }
    engine::Image& image(engine::SceneObject& parent, engine::Vec2 centre, engine::Vec2 size,
                         engine::Color color) {
        engine::Image& i = node(parent, centre, size, "Image").add<engine::Image>();
        i.color = color;
        return i;
    }
    engine::Label& label(engine::SceneObject& parent, std::string text, engine::Vec2 centre,
                         engine::Vec2 size, engine::Color color, float fontSize = 80) {
        engine::Label& l = node(parent, centre, size, "Label").add<engine::Label>();
        l.setText(std::move(text));
        l.color = color;
        l.fontSize = fontSize;
        l.bold = true;
        return l;
    }

    // One engine frame, then the scene drawn and read back (not presented).
    void drawFrame() {
        engine->frame(1.0 / 60);
        app->draw(*engine);
        pixels = app->window().readPixels();
        ASSERT_TRUE(pixels) << SDL_GetError();
        app->present();
    }

    Rgb pixel(int x, int y) const {
        if (!pixels || x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) return {-1, -1, -1};
        const auto* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
        const uint8_t* p = row + x * 4;  // RGBA32: bytes R, G, B, A
        return {p[0], p[1], p[2]};
    }
    // The pixel under a canvas point.
    Rgb at(engine::Vec2 canvasPoint) const {
        const engine::Vec2 p = app->window().letterbox().toPixel(canvasPoint);
        return pixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }
    // How many pixels inside a canvas rectangle are near this colour.
    int countNear(const engine::Rect& r, Rgb colour, int tolerance = 40) const {
        const engine::PixelRect area = app->window().letterbox().toPixel(r);
        int n = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                if (closeTo(pixel(x, y), colour, tolerance)) ++n;
            }
        }
        return n;
    }
};
