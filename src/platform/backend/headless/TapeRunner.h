#pragma once
// TapeRunner: plays an InputTape into an engine with no window: each frame gets the tape's real
// frame time and, just before it, the input the tape recorded for it. The engine must be built
// the way the recorded one was (same scene, same seeds) for the run to repeat.
#include <cstddef>

namespace engine {

class Engine;
class InputTape;

class TapeRunner {
  public:
    // The tape must outlive the runner.
    TapeRunner(Engine& engine, const InputTape& tape) : engine_(engine), tape_(tape) {}

    // Runs the next frame; false (running nothing) once the tape is done or the game quit.
    bool step();
    std::size_t framesRun() const { return frame_; }

  private:
    Engine& engine_;
    const InputTape& tape_;
    std::size_t frame_ = 0;
    std::size_t cursor_ = 0;
};

}  // namespace engine
