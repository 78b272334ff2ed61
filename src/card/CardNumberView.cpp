/*
 * Runs one cell of the card: the player's click, the marked, wrong and daubed looks, and the
 * motion between them. Initialize comes first, as it finds the child images and connects the
 * click. A click passes through Clicked to Mark, which asks the board about the number, settles
 * meter and score, and raises Marked or Unmarked for the card. Daub is a separate, later step that
 * closes the cell to input. The Apply methods set a look at once; FadeLookFrom then replays the
 * change as a cross-fade when motion is reduced.
 */
#include "card/CardNumberView.h"

#include <stdexcept>
#include <string>

#include "card/RoundHalfToEven.h"
#include "core/CoreGameObjectsLocator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"

namespace game {

void CardNumberView::Initialize(BingoLetter columnLetter, std::int32_t verticalIndex,
                                std::int32_t number) {
    // A second run would subscribe Clicked twice, and one wrong click would then cost 100 points
    // instead of 50.
    if (_initialized) throw std::logic_error("CardNumberView already initialzied");
    _columnLetter = columnLetter;
    _verticalIndex = verticalIndex;
    _number = number;

    _defaultTextColot = GetText().color;
    _highlightedTextColor = engine::Color{1, 1, 1, 1};
    _normalColor = GetButton().colors.normal;

    GetButton().onClick.subscribeOwned(*this, [this] { Clicked(); });
    GetText().setText(std::to_string(number));

    // The images are found by child position: 1 the daub star, 2 the cross, 3 the free daub's
    // star. A missing one stays null, and each use tests for that.
    engine::SceneObject* starObject = object().child(1);
    star = starObject != nullptr ? starObject->get<engine::Image>() : nullptr;
    engine::SceneObject* crossObject = object().child(2);
    cross = crossObject != nullptr ? crossObject->get<engine::Image>() : nullptr;
    engine::SceneObject* freeStarObject = object().child(3);
    freeDaubStar = freeStarObject != nullptr ? freeStarObject->get<engine::Image>() : nullptr;

    number_ = number;
    // A cell that starts out daubed gets its look here, after the star has been found, because
    // Daub shows it.
    if (daubbed) Daub();
    _initialized = true;
}

void CardNumberView::Clicked() {
    // A marked cell ignores clicks, so a number is paid only once per mark.
    if (!_marked) Mark();
}

// Has three outcomes: a free daub, a wrong number, or a called number, which pays more when it is
// the latest one. The meter and the score manager must both exist by then.
void CardNumberView::Mark() {
    powerups& meter = *powerups::instance;
    Scoremanager& score = *Scoremanager::instance;
    // Read before anything below changes the meter, so every sum starts from the level at the
    // click.
    const float S = meter.Stamina;

    if (issuperpower) {
        // The free daub marks whatever number this is; the board is not asked.
        ApplyMarkedLook();
        if (freeDaubStar) freeDaubStar->object().setActive(true);
        // Set before the event, so listeners already see a marked cell; the other marking paths
        // keep this order too.
        _marked = true;
        OnMarked();
        // One free daub marks one cell: onUpdate copies this flag into every cell, so they all
        // lose it on their next update.
        meter.isfreedaub = false;
        meter.closefreedaub();
        // From 0.5 the meter is tweened to 0.8; from 0.8 the sum is 1.1 and is set at once.
        const float t = S + 0.3f;
        RaiseMeter(t, t);
        score.AddScore(50, Rect(), ScoreKind::PowerUp);
        return;
    }

    IGeneratedNumbersManager& board =
        *CoreGameObjectsLocator::Default().GeneratedNumbersManager(object().scene());
    if (!board.CheckIfNumberWasGenerated(_number)) {
        engine::Log::info("OOOOPS");
        meter.wornghaptic();
        score.AddScore(-50, Rect(), ScoreKind::WrongMark);
        // A clicked cell was unmarked already; this resets its look and still raises Unmarked,
        // before the shake brings on the wrong look.
        Unmark();
        // A shake still running would leave the cell off its place: finish it first.
        if (engine::Tween* running = _wrongShake.get()) running->kill(true);
        engine::ShakeSettings shake{.duration_s = kWrongShake_s,
                                    .strength = {10, 10, 0},
                                    .vibrato = 50,
                                    .randomness_deg = 90,
                                    .snapping = false,
                                    .fadeOut = true};
        engine::Tween& tween = engine::shakePosition(object(), shake)
                                   .ease(engine::Ease::InOutQuad)
                                   .whenMotionReduced(engine::ReducedMotion::LeaveAlone)
                                   .onStart([this] { ApplyWrongLook(); })
                                   .onComplete([this] {
                                       // Both colours are taken before the look changes, since the
                                       // fade needs the old ones as its start.
                                       const engine::Color drawn = DrawnColor();
                                       const engine::Color text = GetText().color;
                                       // A cell marked during its shake keeps its marked look.
                                       if (_marked) {
                                           ApplyMarkedLook();
                                       } else {
                                           ApplyUnmarkedLook();
                                       }
                                       FadeLookFrom(drawn, text, false);
                                   });
        // Kept so that the next wrong click can finish this shake and RefreshLook can tell that
        // the wrong look is due.
        _wrongShake = engine::Ref<engine::Tween>(tween);
        TweenMeter(0);  // a wrong mark empties the meter
        return;
    }

    std::int32_t amount = 100;
    if (_number == board.LastGeneratedNumber()) {
        engine::Log::info("Nicee");
        const float L = meter.lastballstamina;
        // With S = 0.2 and L = 0.1, t is 0.4 and the mark pays 100 + 40 = 140. With S = 0.7 and L
        // = 0.2, t is 1.1: the meter is set to 0.7 + 0.3 = 1, while the bonus still counts t and
        // the mark pays 210.
        const float t = S + 2.0f * L;
        // Reaching the top pays one and a half times the weight, not twice.
        RaiseMeter(t, S + 1.5f * L);
        const float bonus = t * 100.0f;
        amount = 100 + RoundHalfToEven(static_cast<double>(bonus));
    } else {
        const float t = S + 0.1f;
        RaiseMeter(t, t);
    }
    score.AddScore(amount, Rect(), ScoreKind::Mark);
    ApplyMarkedLook();
    _marked = true;
    OnMarked();
}

// Skips the board, the meter and the score; the ball pick uses it and pays its own reward.
void CardNumberView::ForceMark() {
    ApplyMarkedLook();
    _marked = true;
    OnMarked();
}

void CardNumberView::Unmark() {
    ApplyUnmarkedLook();
    _marked = false;
    OnUnmarked();
}

// Leaves the daubbed flag as it is. EnableInput and RefreshLook go by that flag, so the caller has
// to see that it is set.
void CardNumberView::Daub() {
    // Each daub restores the game speed, e.g. after a power-up paused the game.
    engine().clock().setTimeScale(powerups::instance->TimeScaleinGame);
    // Must come before the button is switched off: from then on DrawnColor returns the disabled
    // colour, not the one the player was seeing.
    const engine::Color drawn = DrawnColor();
    GetButton().interactable = false;
    if (star) star->object().setActive(true);
    if (freeDaubStar) freeDaubStar->object().setActive(false);  // the daub's own star says it
    engine::SceneObject* self = &object();
    // The cell swells to 1.2 and, only once that is done, shrinks back to 1.
    engine::tweenScale(object(), engine::Vec3{1.2f, 1.2f, 1}, kPop_s)
        .ease(engine::Ease::OutBack)
        .whenMotionReduced(engine::ReducedMotion::LeaveAlone)
        .onComplete([self] {
            engine::tweenScale(*self, engine::Vec3{1, 1, 1}, kPop_s)
                .ease(engine::Ease::InBack)
                .whenMotionReduced(engine::ReducedMotion::LeaveAlone);
        });
    ApplyDaubbedLook();
    // The label is hidden by now, so its current colour serves as both ends and only the button
    // and the star fade.
    FadeLookFrom(drawn, GetText().color, true);
}

void CardNumberView::RefreshLook() {
    // The order is the precedence: daubed beats a running wrong shake, which beats marked. A cell
    // marked during its shake thus keeps the wrong look until the shake ends.
    if (daubbed) {
        ApplyDaubbedLook();
    } else if (_wrongShake) {
        ApplyWrongLook();
    } else if (_marked) {
        ApplyMarkedLook();
    } else {
        ApplyUnmarkedLook();
    }
}

void CardNumberView::EnableInput() {
    // A daubed cell stays closed even when the whole card's input is switched back on.
    if (!daubbed) GetButton().interactable = true;
}

void CardNumberView::DisableInput() {
    if (daubbed) return;
    // Looks the button up itself because GetButton throws; a cell without a button is simply
    // passed over.
    if (!_button) _button = object().get<engine::Button>();
    if (_button) _button->interactable = false;
}

void CardNumberView::onUpdate() {
    // Without a meter the cell keeps the last value it copied.
    if (const powerups* meter = powerups::instance.get()) issuperpower = meter->isfreedaub;
}

void CardNumberView::OnMarked() {
    if (Marked.empty()) return;  // no listener: no event and no mark feedback
    Marked.raise(*this, CardNumberMarkedEventArgs(_columnLetter, _verticalIndex, _number));
    powerups::instance->pophapticplay();
}

void CardNumberView::OnUnmarked() {
    if (Unmarked.empty()) return;
    Unmarked.raise(*this, CardNumberUnmarkedEventArgs(_columnLetter, _verticalIndex));
}

engine::Label& CardNumberView::GetText() {
    if (!_text) _text = object().getInChildren<engine::Label>(true);
    if (!_text) throw std::runtime_error("CardNumberView has no number label");
    return *_text;
}

// Found on first use and kept; throwing on a missing button lets callers use the reference
// untested.
engine::Button& CardNumberView::GetButton() {
    if (!_button) _button = object().get<engine::Button>();
    if (!_button) throw std::runtime_error("CardNumberView has no button");
    return *_button;
}

engine::RectTransform& CardNumberView::Rect() const {
    engine::RectTransform* rect = object().get<engine::RectTransform>();
    if (rect == nullptr) throw std::runtime_error("CardNumberView has no rectangle");
    return *rect;
}

void CardNumberView::ShowCross(bool shown) {
    if (cross) cross->object().setActive(shown);
}

void CardNumberView::ApplyUnmarkedLook() {
    ShowCross(false);
    SetButtonColors(normalbuttoncolor, nullptr);
    GetText().color = normaltextcolor;
}

void CardNumberView::ApplyMarkedLook() {
    ShowCross(false);
    SetButtonColors(markedbuttoncolor, nullptr);
    GetText().color = markedtextcolor;
}

void CardNumberView::ApplyWrongLook() {
    ShowCross(true);
    SetButtonColors(wrongbuttoncolor, nullptr);
    GetText().color = wrongtextcolor;
}

void CardNumberView::ApplyDaubbedLook() {
    ShowCross(false);
    // The disabled colour is set too, because a daubed button takes no input and is drawn with
    // that one.
    SetButtonColors(Daubbedcolor, &Daubbedcolor);
    // None of the other looks shows the label again.
    GetText().object().setActive(false);
}

void CardNumberView::SetButtonColors(engine::Color normal, const engine::Color* disabled) {
    // A newer look wins over a cross-fade still under way.
    if (engine::Tween* fading = _lookFade.get()) fading->kill(true);
    engine::Button& button = GetButton();
    // Copied only after the running fade has ended: the fade writes its blend into the disabled
    // colour as well, and a null disabled argument would carry that blend on.
    engine::ButtonColors colors = button.colors;
    colors.normal = normal;
    colors.highlighted = normal;
    colors.selected = normal;
    if (disabled != nullptr) colors.disabled = *disabled;
    button.colors = colors;
}

engine::Color CardNumberView::DrawnColor() {
    const engine::Button& button = GetButton();
    return button.interactable ? button.colors.normal : button.colors.disabled;
}

namespace {

// Everything it needs lives in the tween's own step: the cell's parts and both ends of the fade.
// They are the cell's own, so they live as long as the tween, which dies with the cell.
struct LookFade {
    engine::Button* button;
    engine::Label* text;
    engine::Image* star;  // fading in with the daub, or none
    // The complete final colours, restored on the last step because the blend overwrites all four
    // states on the way.
    engine::ButtonColors end;
    engine::Color buttonFrom, buttonTo, textFrom, textTo;
    // The star's own alpha, scaled by the progress: 0.8 gives 0.4 halfway.
    float starAlpha;

    void operator()(float e, bool last) {
        if (last) {
            button->colors = end;
            text->color = textTo;
            if (star != nullptr) star->color.a = starAlpha;
            return;
        }
        // Every state shows the blend, so the cell fades whether it takes input or not.
        const engine::Color c = engine::Lerp<engine::Color>::at(buttonFrom, buttonTo, e);
        button->colors.normal = button->colors.highlighted = button->colors.selected = c;
        button->colors.disabled = c;
        text->color = engine::Lerp<engine::Color>::at(textFrom, textTo, e);
        if (star != nullptr) star->color.a = starAlpha * e;
    }
};

}  // namespace

// Call it after the new look is applied, passing the old colours: the end of the fade is read from
// the cell as it stands. With normal motion it does nothing and the new look simply stays.
void CardNumberView::FadeLookFrom(engine::Color button, engine::Color text, bool starIn) {
    engine::TweenManager& tweens = engine().tweens();
    if (!tweens.motionReduced()) return;
    engine::Image* starImage = starIn ? star.get() : nullptr;
    LookFade fade{&GetButton(),
                  &GetText(),
                  starImage,
                  GetButton().colors,
                  button,
                  DrawnColor(),
                  text,
                  GetText().color,
                  starImage != nullptr ? starImage->color.a : 1};
    // Equal colours leave nothing to fade, unless a star has to come in.
    if (fade.buttonFrom == fade.buttonTo && fade.textFrom == fade.textTo && starImage == nullptr)
        return;
    fade(0, false);  // the old look stays on this frame, not the new one
    // Kept so that SetButtonColors can end this fade before it applies a newer look.
    _lookFade = engine::Ref<engine::Tween>(
        tweens.add(life(), engine::kCalmFade_s, nullptr, fade).ease(engine::Ease::Linear));
}

// The target t decides whether the meter is full, and atOnce is what it is then set to; the two
// differ only for the latest ball's reward.
void CardNumberView::RaiseMeter(float t, float atOnce) {
    if (t >= 1) {
        powerups::instance->SetStamina(atOnce);
    } else {
        TweenMeter(t);
    }
}

void CardNumberView::TweenMeter(float to) {
    if (powerups* meter = powerups::instance.get()) meter->TweenStamina(to, kMeterTween_s);
}

}  // namespace game
