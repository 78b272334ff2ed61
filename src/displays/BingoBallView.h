#pragma once
// One ball of the tube: its letter and number, its picture, its slot (0 at the mouth) and a
// countdown fill that drains over `fillDuration` seconds of game time from the moment it appears.
// While the countdown runs, every frame hands its remaining fraction to the power-up meter as
// `lastballstamina`; once it has run out the picture shows full again. Slot moves and the exit
// are the view's state machine, driven by the "CurrentBallPosition" parameter; the exit's end
// hides the view through its BingoBallDisabler.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/BingoBall.h"
#include "displays/BingoBallAnimator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class BingoBallDisabler;

class BingoBallView : public engine::Component {
  public:
    static constexpr std::int32_t MaxBallsCount = 6;
    static constexpr std::string_view MoveToNextPositionAnimationParameterName =
        BingoBallAnimator::kPositionParameter;

    // Set in the template.
    engine::Ref<engine::Label> _letterText, _numberText;
    engine::Ref<engine::Image> allbackground;
    BingoBallTrack ballTrack;  // the state machine's slots and timings

    // The countdown's remaining fraction: 0 until first shown, 1 when a ball appears.
    float fillAmountVariable = 0;
    float fillDuration = 5;
    float FillAmountVariable() const { return fillAmountVariable; }

    // Throws an argument-missing error naming "ball" without a ball.
    void ApplyBingoBallModel(const std::optional<BingoBall>& ball);
    // Throws an argument-missing error naming "sprite" without a picture.
    void ApplyBallSprite(const engine::SpriteRef& sprite);
    void Appear(engine::Vec3 appearancePosition);
    void MoveToNextPosition();
    // Starts the exit; the slot number stays as it was.
    void Disappear();
    void Disable();
    bool IsDisabled() const;

    std::int32_t CurrentBallPosition() const { return _currentBallPosition; }
    const BingoBallAnimator& Animator() const { return _animator; }

  protected:
    void onCreate() override;
    // Showing the object restarts its state machine at the mouth, as a fresh ball.
    void onEnable() override;
    void onUpdate() override;

  private:
    void UpdateFill(float dt_s);
    void UpdateAnimation(float dt_s);
    void ApplyPose();

    engine::Ref<engine::Image> _ballImage;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<BingoBallDisabler> _disabler;
    BingoBallAnimator _animator;
    std::int32_t _currentBallPosition = 0;
    engine::Vec2
        _mouth{};  // the anchored position the ball appeared at; the slots are offsets from it
};

}  // namespace game
