#include "platform/backend/sdl/SdlApp.h"

#include <algorithm>

#include "platform/backend/sdl/SdlInput.h"
#include "platform/engine/Engine.h"

namespace qm {
namespace {

constexpr Color kLetterboxBars = Color::hex(0x07070D);

}  // namespace

SdlApp::SdlApp(const WindowConfig& window, FontFiles fonts)
    : window_(window), ui_(window_.renderer(), std::move(fonts)) {}

bool SdlApp::pumpEvents(Engine& engine) {
    SdlInput input(engine.input(), window_);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) input.handle(e);
    closed_ = closed_ || input.quitRequested();
    return !closed_;
}

void SdlApp::draw(Engine& engine) {
    SDL_Renderer* r = window_.renderer();
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(kLetterboxBars.r * 255),
                           static_cast<Uint8>(kLetterboxBars.g * 255),
                           static_cast<Uint8>(kLetterboxBars.b * 255), 255);
    SDL_RenderClear(r);
    ui_.draw(engine.scene(), window_.letterbox());
}

int SdlApp::run(Engine& engine, const RunOptions& options) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now_s = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond; };
    double last_s = now_s();
    double deadline_s = last_s;
    for (int frame = 1;; ++frame) {
        if (!pumpEvents(engine)) return 0;
        const double start_s = now_s();
        engine.frame(start_s - last_s);
        last_s = start_s;
        draw(engine);
        const bool lastFrame = options.frames > 0 && frame >= options.frames;
        if (lastFrame && !options.screenshot.empty() && !window_.saveScreenshot(options.screenshot)) {
            return 1;
        }
        SDL_RenderPresent(window_.renderer());
        if (lastFrame || engine.quitRequested()) return 0;

        // Sleep to the next deadline rather than spin; a late frame starts the next one now.
        const int fps = engine.clock().targetFrameRate();
        if (fps <= 0) continue;
        deadline_s = std::max(deadline_s + 1.0 / fps, now_s());
        const double wait_s = deadline_s - now_s();
        if (wait_s > 0) SDL_Delay(static_cast<Uint32>(wait_s * 1000));
    }
}

}  // namespace qm
