#pragma once
// The ball view's little state machine, driven by one integer parameter, "CurrentBallPosition":
// states 0 to 5 are the tube's slots (0 at the mouth), 6 is the exit. Changing the parameter
// starts the move from the current pose to that state's pose; the end of the exit is reported
// once, as the animation event that hides the ball. Plain code with no engine: the view steps it
// with the frame's scaled time and applies the pose to its rectangle.
#include <cstdint>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

namespace game {

// Where the slots lie and how long the moves take: the state machine's asset, set in the
// template. Offsets are from the mouth, in the parent's canvas units.
struct BingoBallTrack {
    engine::Vec2 slotStep{165, 0};  // from one slot to the next
    // From the slot a ball leaves from to where it has gone: a short way while it shrinks to
    // nothing, so the leaving ball stays inside the tube's rounded end.
    engine::Vec2 exitStep{60, 0};
    float newestScale = 1;     // slot 0
    float olderScale = 0.88f;  // slots 1 to 5
    float enterFromScale = 0.4f;
    float enterDuration_s = 0.25f;
    float moveDuration_s = 0.35f;
    // Careful: the exit must end within one ball interval, or the pool runs out of views.
    float exitDuration_s = 0.5f;
};

struct BingoBallPose {
    engine::Vec2 offset{};  // from the mouth
    float scale = 1;
    friend bool operator==(const BingoBallPose&, const BingoBallPose&) = default;
};

class BingoBallAnimator {
  public:
    static constexpr std::string_view kPositionParameter = "CurrentBallPosition";
    static constexpr std::int32_t kLastSlot = 5;
    static constexpr std::int32_t kExitState = 6;

    explicit BingoBallAnimator(BingoBallTrack track = {}) : _track(track) {}

    // Back to the entry state (slot 0, parameter 0), popping in at the mouth: what showing the
    // ball's object does.
    void Rebind();
    // Parameters other than "CurrentBallPosition" are ignored; setting the value it already has
    // changes nothing.
    void SetInteger(std::string_view name, std::int32_t value);
    std::int32_t GetInteger(std::string_view name) const;

    // Advances the running move by dt_s; true on the one step where the exit ends.
    bool Update(float dt_s);

    BingoBallPose Pose() const { return _pose; }
    bool Moving() const { return _running; }
    bool ExitFinished() const { return _exitFinished; }
    const BingoBallTrack& Track() const { return _track; }
    // Where a slot state rests (0 to 5); the exit has no resting pose of its own.
    BingoBallPose SlotPose(std::int32_t slot) const;

  private:
    void StartMove(BingoBallPose to, float duration_s, engine::Ease ease);

    BingoBallTrack _track;
    std::int32_t _parameter = 0;
    BingoBallPose _pose{};
    BingoBallPose _from{}, _to{};
    float _elapsed_s = 0;
    float _duration_s = 0;
    bool _running = false;
    engine::Ease _ease = engine::Ease::OutCubic;
    bool _exiting = false;
    bool _exitFinished = false;
};

}  // namespace game
