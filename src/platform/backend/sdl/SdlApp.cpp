#include "platform/backend/sdl/SdlApp.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/backend/sdl/FrameLoop.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputTape.h"

namespace engine {
namespace {

constexpr Color kLetterboxBars = Color::hex(0x07070D);

// With QUILLMERE_PRESENT_CLOCK set, the moment of the first present on the system's monotonic
// clock goes to stderr: bench/process_bench.py subtracts the moment it started the process.
void reportFirstPresent() {
    if (std::getenv("QUILLMERE_PRESENT_CLOCK") == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first present at %.6f\n",
                 static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
}

// Gives the system back the heap's free pages. Careful: malloc keeps what a screen freed (the
// scene before, the buffers its pictures were painted in) for later, and pieces still in use
// between them keep that from ever shrinking; match after match the window would grow.
void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

SdlApp::SdlApp(const WindowConfig& window, FontFiles fonts)
    : window_(window), input_(window_), ui_(window_.renderer(), std::move(fonts)) {}

bool SdlApp::pumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        // What the window showed may be gone: the next frame draws everything again.
        const bool exposed =
            e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
        if (exposed || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
            ui_.invalidate();
        input_.handle(e, engine.input());
    }
    return !input_.quitRequested();
}

void SdlApp::draw(Engine& engine) {
    ui_.drawFrame(engine.scene(), window_.letterbox(), kLetterboxBars, true);
}

void SdlApp::present() {
    SDL_RenderPresent(window_.renderer());
    if (!presented_) reportFirstPresent();
    presented_ = true;
}

int SdlApp::runTape(Engine& engine, const InputTape& tape) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now_s = [ticksPerSecond] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
    };
    return runFrameLoop([this, &engine, &tape, now_s, deadline_s = now_s(), cursor = std::size_t{0},
                         frame = std::size_t{0}]() mutable -> FrameOutcome {
        if (frame >= tape.frames() || engine.quitRequested()) return {.exitCode = 0};
        // The window's own clicks must not reach a replay; closing it still ends the run.
        SDL_Event e;
        Input ignored;
        while (SDL_PollEvent(&e) != 0)
            input_.handle(e, ignored);
        if (input_.quitRequested()) return {.exitCode = 0};
        tape.queueFrame(frame, engine.input(), cursor);
        engine.frame(tape.frameTimes()[frame]);
        draw(engine);
        present();
        deadline_s += tape.frameTimes()[frame];
        ++frame;
        return {.wait_s = deadline_s - now_s()};
    });
}

int SdlApp::run(Engine& engine, const RunOptions& options) {
    if (options.tape != nullptr) return runTape(engine, *options.tape);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now_s = [ticksPerSecond] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
    };
    const int framesToRun = std::max(options.frames, 0);
    const double start_s = now_s();
    // The loop may outlive this call's frame (the browser's), so it keeps copies of its own.
    return runFrameLoop([this, &engine, options, now_s, framesToRun, last_s = start_s,
                         deadline_s = start_s, frame = 0]() mutable -> FrameOutcome {
        ++frame;
        if (!pumpEvents(engine)) return {.exitCode = 0};
        const double frameStart_s = now_s();
        engine.frame(options.fixedStep ? 1.0 / 60 : frameStart_s - last_s);
        last_s = frameStart_s;
        const bool lastFrame = framesToRun > 0 && frame >= framesToRun;
        const bool shot = lastFrame && !options.screenshot.empty();
        // A frame that would show what is already shown is neither drawn nor presented.
        const bool drawn = ui_.drawFrame(engine.scene(), window_.letterbox(), kLetterboxBars, shot);
        // Read back before presenting: afterwards the back buffer's content is undefined.
        if (shot && !window_.saveScreenshot(options.screenshot)) return {.exitCode = 2};
        if (drawn) {
            present();
            ++drawn_;
        } else {
            ++skipped_;
        }
        if (lastFrame || engine.quitRequested()) return {.exitCode = 0};
        // A frame that made pictures (painted, or read from the disk) or drew a new scene leaves
        // the buffers they were made in, and the scene before, free for good. A screen makes its
        // pictures over a few frames: all that goes back together, 30 frames after the first,
        // and after a new scene also the pictures it no longer draws.
        const SpriteCache& art = ui_.sprites().cache();
        const long made = art.hits() + art.misses();
        const int loads = engine.scenes().loadCount();
        if ((made != picturesAtTrim_ || loads != loadsAtTrim_) && ++framesUntrimmed_ >= 30) {
            if (loads != loadsAtTrim_) ui_.releaseUndrawn();
            picturesAtTrim_ = made;
            loadsAtTrim_ = loads;
            framesUntrimmed_ = 0;
            returnFreeMemory();
        }

        // Sleep to the next deadline rather than spin; a late frame starts the next one now
        // instead of hurrying to catch up.
        const int fps = engine.clock().targetFrameRate();
        if (fps <= 0 || options.fixedStep) return {};
        deadline_s = std::max(deadline_s + 1.0 / fps, now_s());
        return {.wait_s = deadline_s - now_s()};
    });
}

}  // namespace engine
