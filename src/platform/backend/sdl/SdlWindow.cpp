/*
 * Opens a window with its renderer and converts points between window units, renderer pixels and
 * canvas units. The constructor chooses a place, creates the window, fits it again once its frame
 * can be measured, and then creates the renderer on it. Sizes are asked of SDL at each call
 * instead of being stored, so the conversions follow a resize. Pixels read back from the renderer
 * also feed the screenshot writer.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/backend/sdl/SdlSpriteImage.h"
#include "platform/backend/sdl/WindowPlacement.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

// Where a cascaded window goes on the primary display: its usable area and the window's place
// among the steps. None without a counter: the window opens centred.
struct Cascade {
    ScreenArea usable;
    int slot = 0;
};

std::optional<Cascade> cascadeFor(const WindowConfig& config) {
    // A hidden window returns before the counter is touched, so it uses up no place.
    if (!config.cascade || config.hidden) return std::nullopt;
    const auto counter = WindowPlacement::counterFile();
    SDL_Rect usable{};
    // The display is queried before takeNextSlot runs, so a failed query leaves the counter as it
    // was.
    if (!counter || SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::nullopt;
    return Cascade{{usable.x, usable.y, usable.w, usable.h},
                   WindowPlacement::takeNextSlot(*counter)};
}

// Once shown the window has its frame: the place is taken again with it, so the title bar does
// not push the window's bottom off the screen.
void fitFrame(SDL_Window* window, const Cascade& cascade, int w, int h) {
    FrameBorders b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) return;
    // The window was first placed with zero borders, so placing it again with zero borders would
    // give the same spot.
    if (b.top == 0 && b.left == 0 && b.bottom == 0 && b.right == 0) return;
    const ScreenArea spot = WindowPlacement::placeFor(cascade.usable, w, h, cascade.slot, b);
    if (spot.width != w || spot.height != h) SDL_SetWindowSize(window, spot.width, spot.height);
    SDL_SetWindowPosition(window, spot.x, spot.y);
}

}  // namespace

// The video subsystem is the first member, so it starts before the window exists and shuts down
// after the renderer and window are destroyed.
SdlWindow::SdlWindow(const WindowConfig& config) : video_(SDL_INIT_VIDEO) {
    // SDL reads this hint when a texture is created, so it must be set before any texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    const std::optional<Cascade> cascade = cascadeFor(config);
    ScreenArea spot{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                    static_cast<int>(SDL_WINDOWPOS_CENTERED), config.width, config.height};
    if (cascade)
        spot =
            WindowPlacement::placeFor(cascade->usable, config.width, config.height, cascade->slot);
    window_.reset(
        SDL_CreateWindow(config.title.c_str(), spot.x, spot.y, spot.width, spot.height, flags));
    // SDL_GetError is read at once, before another SDL call can replace the reason. Throwing here
    // still destroys the members already built.
    if (!window_) throw std::runtime_error(std::string("No window: ") + SDL_GetError());
    if (cascade) fitFrame(window_.get(), *cascade, spot.width, spot.height);
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    const Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                 (config.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rendererFlags));
    // The fallback draws on the CPU and drops the vsync flag, so config.vsync has no hold on it.
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) throw std::runtime_error(std::string("No renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

Vec2 SdlWindow::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Letterbox SdlWindow::letterbox() const {
    return Letterbox::fit(Canvas::kReferenceSize, outputSize());
}

std::optional<Vec2> SdlWindow::canvasPointAtWindow(Vec2 p) const {
    const Vec2 window = windowSize(), output = outputSize();
    // These sizes are divisors below, so an empty window gives no point. With a window of 400 x
    // 800 units and an output of 800 x 1600 pixels, the point (100, 200) becomes pixel (200, 400).
    if (window.x <= 0 || window.y <= 0) return std::nullopt;
    const Vec2 pixel{p.x * output.x / window.x, p.y * output.y / window.y};
    const Letterbox box = letterbox();
    if (!box.coversPixel(pixel)) return std::nullopt;
    return box.toCanvas(pixel);
}

std::optional<Vec2> SdlWindow::canvasPointAtTouch(Vec2 normalized) const {
    // Scaling to window units first lets touches share the mouse's path, with its check for the
    // bars. In a 400 x 800 window, the touch (0.5, 0.25) becomes (200, 200).
    return canvasPointAtWindow(normalized * windowSize());
}

// Takes the steps of canvasPointAtWindow backwards: canvas to pixel through the letterbox, then
// pixel to window by the inverse ratio. With 800 output pixels across 400 window units, pixel 200
// lies at 100.
Vec2 SdlWindow::windowPointAt(Vec2 canvasPoint) const {
    const Vec2 window = windowSize(), output = outputSize();
    const Vec2 pixel = letterbox().toPixel(canvasPoint);
    return {pixel.x * window.x / output.x, pixel.y * window.y / output.y};
}

SurfacePtr SdlWindow::readPixels() const {
    const Vec2 size = outputSize();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    // The surface was created in the same format as requested here, so the bytes land as the
    // surface describes them. The pitch is passed because a row may be longer than its pixels.
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        return nullptr;
    }
    return surface;
}

bool SdlWindow::saveScreenshot(const std::filesystem::path& file) const {
    SurfacePtr pixels = readPixels();
    if (!pixels) {
        Log::error("Screenshot failed: " + std::string(SDL_GetError()));
        return false;
    }
    // An empty string means the PNG was written. Otherwise the text is the reason, so this branch
    // logs it instead of SDL's error.
    const std::string failure = writePng(*pixels, file);
    if (!failure.empty()) {
        Log::error("Screenshot failed: cannot write " + file.string() + " (" + failure + ")");
        return false;
    }
    return true;
}

}  // namespace engine
