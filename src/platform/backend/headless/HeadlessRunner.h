#pragma once
// HeadlessRunner: drives an Engine with no window, no sound card and no wall clock. Every frame is
// handed the same real frame time, so a run repeats frame for frame. A quit asked for by the game
// ends the run early.
namespace engine {

class Engine;

class HeadlessRunner {
  public:
    explicit HeadlessRunner(Engine& engine) : engine_(engine) {}

    void run(int frames, double frameTime_s = 1.0 / 60);
    long framesRun() const { return framesRun_; }

  private:
    Engine& engine_;
    long framesRun_ = 0;
};

}  // namespace engine
