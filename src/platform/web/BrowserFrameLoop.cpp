// The browser's frame loop: each frame is a callback of the page's animation frames
// (emscripten_set_main_loop), since a page that does not return to the browser freezes. The call
// leaves its callers by emscripten's "unwind", which skips their code and destructors, so what
// they made on the stack (the engine, the recorder...) is what the frames keep using.
// Careful: with C++ exceptions on, every frame the unwind passes through on its way out hands its
// stack back (emscripten's invoke_ wrappers reset the stack pointer), and the next call into the
// program would build over those objects. So once the program is out, the stack pointer goes
// back down to where it stood in here, before anything else can run, and all later calls
// (frames, the page's events) use the stack below the kept frames.
#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>
#include <utility>

#include "platform/backend/sdl/FrameLoop.h"
#include "platform/web/PageFrames.h"

namespace engine {
namespace {

std::function<FrameOutcome()>& running() {
    static std::function<FrameOutcome()> frame;
    return frame;
}

std::function<void()>& afterFrame() {
    static std::function<void()> hook;
    return hook;
}

void step() {
    const FrameOutcome outcome = running()();
    if (afterFrame()) afterFrame()();
    if (!outcome.exitCode) return;
    emscripten_cancel_main_loop();
    emscripten_force_exit(*outcome.exitCode);
}

}  // namespace

void afterEachPageFrame(std::function<void()> hook) {
    afterFrame() = std::move(hook);
}

int runFrameLoop(std::function<FrameOutcome()> frame) {
    running() = std::move(frame);
    const std::uintptr_t kept = emscripten_stack_get_current();
    // Runs as soon as main() is left, before the browser gets control back.
    EM_ASM({ addOnPostRun(function() { stackRestore($0); }); }, kept);
    // 0 frames a second: the browser's own pace. Never returns.
    emscripten_set_main_loop(step, 0, true);
    return 0;
}

}  // namespace engine
