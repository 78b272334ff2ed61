#include "displays/BingoBallView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/BingoLetterCaster.h"
#include "displays/BingoBallDisabler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scoring/powerups.h"

namespace game {

void BingoBallView::onCreate() {
    _ballImage = object().get<engine::Image>();
    _rectTransform = object().get<engine::RectTransform>();
    _disabler = object().get<BingoBallDisabler>();
    _animator = BingoBallAnimator(ballTrack);
}

void BingoBallView::onEnable() {
    _animator.Rebind();
    ApplyPose();
}

void BingoBallView::ApplyBingoBallModel(const std::optional<BingoBall>& ball) {
    if (!ball) throw std::invalid_argument("Value cannot be null. (Parameter 'ball')");
    _letterText->setText(std::string(BingoLetterCaster::BingoLetterToString(ball->Letter())));
    // to_string never follows the device's regional settings for integers.
    _numberText->setText(std::to_string(ball->Number()));
}

void BingoBallView::ApplyBallSprite(const engine::SpriteRef& sprite) {
    if (!sprite) throw std::invalid_argument("Value cannot be null. (Parameter 'sprite')");
    _ballImage->sprite = sprite;
    allbackground->sprite = sprite;
}

void BingoBallView::Appear(engine::Vec3 appearancePosition) {
    _currentBallPosition = 0;
    _mouth = appearancePosition.xy();
    _rectTransform->setAnchoredPosition(_mouth);
    object().setActive(true);
    _animator.SetInteger(MoveToNextPositionAnimationParameterName, 0);
    fillAmountVariable = 1;
}

void BingoBallView::MoveToNextPosition() {
    ++_currentBallPosition;
    _animator.SetInteger(MoveToNextPositionAnimationParameterName, _currentBallPosition);
}

void BingoBallView::Disappear() {
    _animator.SetInteger(MoveToNextPositionAnimationParameterName, MaxBallsCount);
}

void BingoBallView::Disable() {
    object().setActive(false);
}

// Hidden itself: a ball in view under a hidden tube is still taken.
bool BingoBallView::IsDisabled() const {
    return !object().activeSelf();
}

void BingoBallView::onUpdate() {
    const float dt_s = engine().clock().deltaTime();
    UpdateFill(dt_s);
    UpdateAnimation(dt_s);
}

void BingoBallView::UpdateFill(float dt_s) {
    if (fillAmountVariable < 0) return;
    // A countdown of no length has run out at once (and never divides zero by zero).
    float v = fillDuration > 0 ? fillAmountVariable - dt_s / fillDuration : -1.0f;
    if (v < 0) {
        fillAmountVariable = 0;
        _ballImage->setFillAmount(1);  // shows full once the countdown has run out
        return;
    }
    v = std::min(v, 1.0f);
    fillAmountVariable = v;
    if (v == 0) {
        _ballImage->setFillAmount(1);
        return;
    }
    _ballImage->setFillAmount(v);
    // Only the newest ball (the one at the mouth) weighs a mark: an older ball still draining
    // must not overwrite it.
    if (v < 1 && _currentBallPosition == 0) {
        if (powerups* meter = powerups::instance.get()) meter->lastballstamina = v;
    }
}

void BingoBallView::UpdateAnimation(float dt_s) {
    if (!_animator.Moving()) return;
    const bool exitEnded = _animator.Update(dt_s);
    ApplyPose();
    // The exit's animation event: hidden, and so back in the pool.
    if (exitEnded && _disabler) _disabler->DisableBingoBall();
}

void BingoBallView::ApplyPose() {
    if (!_rectTransform) return;
    const BingoBallPose pose = _animator.Pose();
    _rectTransform->setAnchoredPosition(_mouth + pose.offset);
    object().setLocalScale({pose.scale, pose.scale, 1});
}

}  // namespace game
