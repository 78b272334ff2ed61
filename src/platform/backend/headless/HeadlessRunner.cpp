/*
 * Runs up to `frames` frames, checking for a quit before each and counting across calls.
 */
#include "platform/backend/headless/HeadlessRunner.h"

#include "platform/engine/Engine.h"

namespace engine {

void HeadlessRunner::run(int frames, double frameTime_s) {
    for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
        engine_.frame(frameTime_s);
        ++framesRun_;
    }
}

}  // namespace engine
