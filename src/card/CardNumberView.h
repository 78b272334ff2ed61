#pragma once
// One cell of a card: a button showing one number. A tap marks it: a called number scores (more
// for the newest ball, quickly) and feeds the power-up meter; an uncalled one costs 50, empties
// the meter and is taken back at once with a shake; during a free daub any number is marked.
// Daubing (a claimed line, the free centre) shows the star and stops input for good. Changes go
// to the owning card through Marked and Unmarked.
//
// The cell's object carries the Button; its first child holds the number label, its second
// child (hidden) the star image, an optional third (hidden) the wrong mark's cross and an
// optional fourth (hidden) the small star of a free daub's mark.
#include <cstdint>

#include "card/CardNumberMarkedEventArgs.h"
#include "card/CardNumberUnmarkedEventArgs.h"
#include "core/BingoLetter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Label;
class RectTransform;
class Tween;
}  // namespace engine

namespace game {

class CardNumberView;

using CardNumberMarkedEvent =
    engine::Event<CardNumberView& /*sender*/, const CardNumberMarkedEventArgs&>;
using CardNumberUnmarkedEvent =
    engine::Event<CardNumberView& /*sender*/, const CardNumberUnmarkedEventArgs&>;
using CardNumberMarkedEventHandler = CardNumberMarkedEvent::Handler;
using CardNumberUnmarkedEventHandler = CardNumberUnmarkedEvent::Handler;

class CardNumberView : public engine::Component {
  public:
    // The meter tweens and the wrong mark's shake.
    static constexpr float kMeterTween_s = 0.6f;
    static constexpr float kWrongShake_s = 0.4f;
    static constexpr float kPop_s = 0.2f;

    CardNumberMarkedEvent Marked;
    CardNumberUnmarkedEvent Unmarked;

    // Read directly by the card and the claim; set by Initialize.
    std::int32_t _number = 0;
    std::int32_t Number() const { return number_; }

    // Set by the scene, otherwise found on first use: the label among the children, the button
    // on the cell's own object.
    engine::Ref<engine::Label> _text;
    engine::Ref<engine::Button> _button;

    bool _marked = false;

    // The looks; set by the scene.
    engine::Color normalbuttoncolor{1, 1, 1, 1};
    engine::Color markedbuttoncolor{1, 1, 1, 1};
    engine::Color normaltextcolor{0, 0, 0, 1};
    engine::Color markedtextcolor{1, 1, 1, 1};
    engine::Color wrongbuttoncolor{1, 0, 0, 1};
    engine::Color wrongtextcolor{1, 1, 1, 1};
    engine::Color Daubbedcolor{1, 1, 1, 1};

    // Set by the card before it calls Daub, never by the cell itself.
    bool daubbed = false;
    // The star image of the second child, found by Initialize; Daub shows it.
    engine::Ref<engine::Image> star;
    // The wrong mark's cross badge of the third child, if the cell has one; shown with the
    // wrong look only.
    engine::Ref<engine::Image> cross;
    // The fourth child's small star, if the cell has one: a cell a free daub marked keeps its
    // number (it is marked, not daubed) and shows it until a claim daubs the cell.
    engine::Ref<engine::Image> freeDaubStar;
    // The free-daub flag as it stood at this cell's last frame step.
    bool issuperpower = false;

    // Once per cell, by its card. A second call throws "CardNumberView already initialzied" and
    // changes nothing.
    void Initialize(BingoLetter columnLetter, std::int32_t verticalIndex, std::int32_t number);
    // The tap's effect.
    void Mark();
    // Marks with no check, no score and no meter change (the ball pick).
    void ForceMark();
    // The final look: star shown, number hidden, no more input; restores the game speed.
    void Daub();
    // Shows the look of the cell's state now, in the look fields' current colours (after a
    // palette change).
    void RefreshLook();
    // Both leave a daubed cell as it is.
    void EnableInput();
    void DisableInput();

    BingoLetter ColumnLetter() const { return _columnLetter; }
    std::int32_t VerticalIndex() const { return _verticalIndex; }

  protected:
    void onUpdate() override;

  private:
    void Clicked();
    void Unmark();
    void OnMarked();
    void OnUnmarked();
    engine::Label& GetText();
    engine::Button& GetButton();
    engine::RectTransform& Rect() const;

    void ApplyUnmarkedLook();
    void ApplyMarkedLook();
    void ApplyWrongLook();
    void ApplyDaubbedLook();
    void ShowCross(bool shown);
    // Replaces the button's state colours; pressed, the multiplier and the fade always stay.
    void SetButtonColors(engine::Color normal, const engine::Color* disabled);
    // The colour the button shows for its state now, leaving out a press.
    engine::Color DrawnColor();
    // Under reduced motion, cross-fades from the colours drawn before the look just applied
    // (and fades the star in with `starIn`) in place of the shake's or the pop's motion.
    void FadeLookFrom(engine::Color button, engine::Color text, bool starIn);
    // At once when t reaches 1 (to `atOnce`), otherwise a 0.6 s OutCubic tween to t.
    void RaiseMeter(float t, float atOnce);
    void TweenMeter(float to);

    BingoLetter _columnLetter = BingoLetter::B;
    std::int32_t _verticalIndex = 0;
    std::int32_t number_ = 0;
    bool _initialized = false;
    // Recorded by Initialize; nothing reads them back.
    engine::Color _defaultTextColot{};
    engine::Color _highlightedTextColor{};
    engine::Color _normalColor{};
    // The wrong mark's shake while it runs.
    engine::Ref<engine::Tween> _wrongShake;
    // The reduced-motion cross-fade into the cell's look while it runs.
    engine::Ref<engine::Tween> _lookFade;
};

}  // namespace game
