#pragma once
// Engine: one running game. It owns the scene and every service the components use, and runs a
// frame in a fixed order (see frame()). Backends (a window, the headless runner) call frame()
// with the real time that passed and draw afterwards.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PrefsMerge.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/PressTracker.h"

namespace engine {

class AudioSystem;
class InputTape;
class PhysicsWorld;
class Prefs;

struct EngineConfig {
    // Empty: an in-memory store (tests, bots); otherwise the store's file.
    std::optional<std::filesystem::path> prefsFile;
    // How the store's keys merge with another process's writes to the same file.
    PrefsMerges prefsMerges;
    // Where Resources finds clips; empty: next to the binary or $QUILLMERE_ASSETS.
    std::filesystem::path assetsDir;
    std::unique_ptr<AudioBackend> audioBackend;  // null: the silent recording backend
    std::unique_ptr<Services> services;          // null: recording stand-ins
    uint64_t randomSeed = 0x5EEDC0FFEEULL;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Routines& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return scenes_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    const PressTracker& presses() const { return presses_; }
    AudioSystem& audio() { return *audio_; }
    PhysicsWorld& physics() { return *physics_; }
    Prefs& prefs() { return *prefs_; }
    Services& services() { return *services_; }

    // One frame, in this order: input (clicks, focus), pending starts, each-frame steps, delayed
    // and repeating calls, waiting routines, tweens, fixed physics steps, end-of-frame routines,
    // deferred destruction, a pending scene load. Drawing is the backend's, after this returns.
    void frame(double realDelta_s);
    bool inFrame() const { return inFrame_; }

    // Routes a click at a canvas point; the UI's hit-testing by default.
    void setClickRouter(std::function<void(Vec2)> router) { clickRouter_ = std::move(router); }

    // From the next frame on, appends each frame's real time and dispatched input to `tape`
    // (which must outlive the recording); null stops recording.
    void recordInto(InputTape* tape) { tape_ = tape; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Whether a window draws this engine's frames; false until told. What only shows (a
    // cosmetic body, a particle) runs only when one does: a headless run simulates the rules
    // and nothing else. Set it before the scene is built; it holds for what starts from then.
    bool drawsFrames() const { return drawsFrames_; }
    void setDrawsFrames(bool draws) { drawsFrames_ = draws; }

  private:
    void physicsSteps();
    void routePointer(const PointerEvent& e);

    Clock clock_;
    Scheduler scheduler_;
    Routines routines_;
    Random random_;
    Input input_;
    PressTracker presses_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Scene> scene_;
    SceneManager scenes_;
    std::function<void(Vec2)> clickRouter_;
    PointerDrag drag_;
    InputTape* tape_ = nullptr;
    double physicsAccumulator_s_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool drawsFrames_ = false;
};

}  // namespace engine
