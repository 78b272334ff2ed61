/*
 * Eases a ball's offset and scale between slot poses. Rebind() and SetInteger() choose a target,
 * StartMove() records where the move begins, and Update() advances it until the target is reached.
 * A new target may interrupt a running move, which then continues from the current pose without a
 * jump.
 */
#include "displays/BingoBallAnimator.h"

#include <algorithm>

namespace game {

void BingoBallAnimator::Rebind() {
    _parameter = 0;
    _exiting = false;
    _exitFinished = false;
    // Must precede StartMove(), which takes the current pose as its starting point.
    _pose = {{}, _track.enterFromScale};
    StartMove(SlotPose(0), _track.enterDuration_s, engine::Ease::OutBack);
}

void BingoBallAnimator::SetInteger(std::string_view name, std::int32_t value) {
    if (name != kPositionParameter || value == _parameter) return;
    _parameter = value;
    // Uses the target when interrupted: a ball still moving to slot 5 (offset 825) exits to 885,
    // wherever it is now.
    if (value >= kExitState) {
        // Out past the end of the tube from wherever the ball is heading, shrinking away.
        const BingoBallPose from = Moving() ? _to : _pose;
        _exiting = true;
        _exitFinished = false;
        StartMove({from.offset + _track.exitStep, 0}, _track.exitDuration_s, engine::Ease::InQuad);
        return;
    }
    _exiting = false;
    StartMove(SlotPose(value), _track.moveDuration_s, engine::Ease::OutCubic);
}

std::int32_t BingoBallAnimator::GetInteger(std::string_view name) const {
    return name == kPositionParameter ? _parameter : 0;
}

BingoBallPose BingoBallAnimator::SlotPose(std::int32_t slot) const {
    // Out-of-range slots are clamped; slot 2 gives offset 330 and scale 0.88 with the default
    // track.
    const std::int32_t s = std::clamp(slot, std::int32_t{0}, kLastSlot);
    return {_track.slotStep * static_cast<float>(s),
            s == 0 ? _track.newestScale : _track.olderScale};
}

void BingoBallAnimator::StartMove(BingoBallPose to, float duration_s, engine::Ease ease) {
    _from = _pose;
    _to = to;
    _elapsed_s = 0;
    _ease = ease;
    // A move of no length lands on the next step that advances time.
    _duration_s = std::max(duration_s, 0.0f);
    _running = true;
}

bool BingoBallAnimator::Update(float dt_s) {
    if (!_running || dt_s <= 0) return false;
    _elapsed_s += dt_s;
    // Tested before the division below, so a zero duration never divides.
    if (_elapsed_s >= _duration_s) {
        _pose = _to;
        _running = false;
        if (_exiting && !_exitFinished) {
            _exitFinished = true;
            return true;
        }
        return false;
    }
    const float e = engine::evaluate(_ease, _elapsed_s / _duration_s);
    _pose.offset = _from.offset + (_to.offset - _from.offset) * e;
    _pose.scale = engine::lerp(_from.scale, _to.scale, e);
    return false;
}

}  // namespace game
