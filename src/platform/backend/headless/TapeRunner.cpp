/*
 * Plays one tape frame per step, queueing its input before the engine runs that frame.
 */
#include "platform/backend/headless/TapeRunner.h"

#include "platform/engine/Engine.h"
#include "platform/engine/InputTape.h"

namespace engine {

bool TapeRunner::step() {
    if (frame_ >= tape_.frames() || engine_.quitRequested()) return false;
    tape_.queueFrame(frame_, engine_.input(), cursor_);
    engine_.frame(tape_.frameTimes()[frame_]);
    ++frame_;
    return true;
}

}  // namespace engine
