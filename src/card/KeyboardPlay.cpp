/*
 * Once a frame, onUpdate turns key presses into moves of a focus ring or into simulated taps, then
 * redraws the ring. Focus has two parts: tabFocus_ holds a control, while row_, column_ and
 * cellRingShown_ hold a card cell, and a control in reach takes precedence. Reach is never stored:
 * it is tested again by a raycast at the control's centre, so a panel opening over a control takes
 * it out of play with no notification. New main actions are handled first, then moves, then taps,
 * and the ring is placed last so it shows where the keys left it.
 */
#include "card/KeyboardPlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "card/bingoballscript.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTree.h"
#include "scoring/powerups.h"

namespace game {
namespace {

constexpr std::string_view kSettingsButton = "SettingsButton";
constexpr engine::Key kDigits[] = {engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit3,
                                   engine::Key::Digit4};

const engine::RectTransform* rectOf(const engine::SceneObject& o) {
    return o.get<engine::RectTransform>();
}

// Nothing covers the object's centre: the pointer's topmost target there is it or inside it.
bool uncovered(engine::Scene& scene, const engine::SceneObject& o) {
    const engine::RectTransform* r = rectOf(o);
    // An object without a rectangle gets an empty hit and so counts as covered. tapAt relies on
    // this: once this test passes, it can use the rectangle without a null check.
    const engine::PointerHit hit =
        r ? engine::raycast(scene, r->worldCenter()) : engine::PointerHit{};
    // The topmost target may be a child, such as a label on a button, so the search climbs the
    // parents until it meets the object.
    for (const engine::SceneObject* at = hit.target ? &hit.target->object() : nullptr;
         at != nullptr; at = at->parent()) {
        if (at == &o) return true;
    }
    return false;
}

}  // namespace

bool KeyboardPlay::pressed(engine::Key key) const {
    return engine().input().keyDownThisFrame(key);
}

BingoCardView* KeyboardPlay::card() {
    // The search repeats on each call while no card is held, so a card that appears later is still
    // found.
    if (!card_) card_ = object().scene().findObjectOfType<BingoCardView>();
    return card_.get();
}

engine::Button* KeyboardPlay::tabFocus() const {
    engine::Button* b = tabFocus_ ? tabFocus_->get<engine::Button>() : nullptr;
    // A disabled or covered button only reads as unfocused here; tabFocus_ itself is kept, so the
    // ring returns when the button can be reached again.
    if (b == nullptr || !b->isActiveAndEnabled()) return nullptr;
    const engine::RectTransform* r = rectOf(b->object());
    if (r == nullptr) return nullptr;
    return engine::raycast(object().scene(), r->worldCenter()).button == b ? b : nullptr;
}

engine::Slider* KeyboardPlay::sliderFocus() const {
    engine::Slider* s = tabFocus_ ? tabFocus_->get<engine::Slider>() : nullptr;
    if (s == nullptr || !s->isActiveAndEnabled() || !s->interactable) return nullptr;
    return uncovered(object().scene(), s->object()) ? s : nullptr;
}

engine::SceneObject* KeyboardPlay::focused() const {
    if (engine::Button* b = tabFocus()) return &b->object();
    if (engine::Slider* s = sliderFocus()) return &s->object();
    return nullptr;
}

void KeyboardPlay::onUpdate() {
    const engine::Input& input = engine().input();
    // Runs before the keys are read, so a Tab or Enter in the same frame already starts from the
    // newly shown main action.
    focusNewMainAction();
    // Presses are counted, not just detected: two Tabs within one slow frame move two controls on.
    for (int n = input.keyDownCount(engine::Key::Tab); n > 0; --n)
        nextControl();
    const struct {
        engine::Key key;
        int rows, columns;
    } arrows[] = {{engine::Key::Left, 0, -1},
                  {engine::Key::Right, 0, 1},
                  {engine::Key::Up, -1, 0},
                  {engine::Key::Down, 1, 0}};
    for (const auto& a : arrows) {
        for (int n = input.keyDownCount(a.key); n > 0; --n) {
            // Left and Right move a slider in the ring; every other arrow goes to the card, or
            // between the controls of a screen of them (rows count down, canvas units up).
            if (a.rows == 0 && moveSlider(a.columns)) continue;
            if (arrowsBetweenControls)
                moveFocus({static_cast<float>(a.columns), static_cast<float>(-a.rows)});
            else
                moveCell(a.rows, a.columns);
        }
    }
    if (pressed(engine::Key::Space) || pressed(engine::Key::Enter)) {
        // Space and Enter together in one frame still give a single tap, and a button in the ring
        // comes before the card's cell.
        if (engine::Button* b = tabFocus()) {
            tapAt(b->object());
        } else if (BingoCardView* c = cellRingShown_ ? card() : nullptr) {
            if (const CardNumberView* cell = c->cellAt(row_, column_)) tapAt(cell->object());
        }
    }
    if (pressed(engine::Key::B)) {
        if (BingoCardView* c = card(); c != nullptr && c->_bingoButton)
            tapAt(c->_bingoButton->object());
    }
    for (int i = 0; i < 4; ++i) {
        if (pressed(kDigits[i])) pickOffer(i);
    }
    // P presses the gear: the settings open (in a match, paused) as a tap on it would.
    if (pressed(engine::Key::P)) {
        if (const engine::SceneObject* gear = object().scene().find(kSettingsButton)) tapAt(*gear);
    }
    showKeyHints();
    placeRing();
}

void KeyboardPlay::moveCell(int rows, int columns) {
    // Lets go of any control first, so the ring returns to the cell it last had. If the cell ring
    // was shown before, the same press also moves it one cell.
    tabFocus_.reset();
    if (card() == nullptr) return;  // no card here
    // The first arrow only shows the ring where it is.
    if (cellRingShown_) {
        // The ring stops at the edges instead of wrapping: Down from row 4 stays on row 4.
        row_ = std::clamp(row_ + rows, 0, 4);
        column_ = std::clamp(column_ + columns, 0, 4);
    }
    cellRingShown_ = true;
}

void KeyboardPlay::focus(engine::Button& button) {
    tabFocus_ = button.object();
    // Places the ring now instead of at the next update. If the button can't be reached yet, it
    // stays remembered and gets the ring once it can.
    placeRing();
}

std::vector<engine::SceneObject*> KeyboardPlay::reachableControls() {
    // The controls a tap reaches now, in drawing order; the card's cells are the arrows' job.
    std::vector<engine::SceneObject*> reachable;
    engine::Scene& scene = object().scene();
    engine::UiTree tree;
    tree.walk(scene, [&](const engine::UiVisit& v) {
        const engine::RectTransform* r = rectOf(v.object);
        // Cells carry buttons too, so they must be dropped before the button test below.
        if (r == nullptr || v.object.get<CardNumberView>()) return;
        if (engine::Button* b = v.object.get<engine::Button>(); b && b->isActiveAndEnabled()) {
            if (engine::raycast(scene, r->worldCenter()).button == b)
                reachable.push_back(&v.object);
        } else if (engine::Slider* s = v.object.get<engine::Slider>();
                   s && s->isActiveAndEnabled() && s->interactable && uncovered(scene, v.object)) {
            reachable.push_back(&v.object);
        }
    });
    return reachable;
}

void KeyboardPlay::moveFocus(engine::Vec2 direction) {
    const std::vector<engine::SceneObject*> reachable = reachableControls();
    const engine::SceneObject* from = focused();
    // A remembered control that is now covered counts as no focus, so the arrow starts again from
    // the front of the list.
    if (from == nullptr) {
        // The first arrow only shows the ring, on the first control.
        if (!reachable.empty()) tabFocus_ = *reachable.front();
        return;
    }
    const engine::Vec2 at = rectOf(*from)->worldCenter();
    engine::SceneObject* best = nullptr;
    float bestCost = 0;
    for (engine::SceneObject* o : reachable) {
        const engine::Vec2 d = rectOf(*o)->worldCenter() - at;
        // The direction is a unit step along one axis, so these are plain canvas distances: along
        // is how far ahead the control lies, across how far to the side.
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Ahead only, within a cone (so Left never jumps to a row far above); a control in
        // line beats a nearer one off to the side.
        if (o == from || along <= 1 || across > 2 * along) continue;
        // Going Right, a control 100 ahead in line costs 100, while one 60 ahead and 30 aside
        // costs 120 and loses though it is nearer. One 60 ahead and 130 aside was already skipped,
        // as 130 exceeds twice 60.
        const float cost = along + 2 * across;
        if (best == nullptr || cost < bestCost) {
            best = o;
            bestCost = cost;
        }
    }
    // With nothing ahead the ring stays where it is.
    if (best != nullptr) tabFocus_ = *best;
}

void KeyboardPlay::nextControl() {
    const std::vector<engine::SceneObject*> reachable = reachableControls();
    if (reachable.empty()) {
        tabFocus_.reset();
        return;
    }
    // No focus, or one no longer in reach, isn't found in the list and leads to the first control,
    // just as stepping past the last one does.
    const auto at = std::find(reachable.begin(), reachable.end(), focused());
    tabFocus_ =
        at == reachable.end() || at + 1 == reachable.end() ? *reachable.front() : **(at + 1);
}

void KeyboardPlay::focusNewMainAction() {
    // Only main actions are looked for each frame: a few buttons, most of them hidden.
    std::vector<engine::Ref<engine::Button>> inReach;
    engine::Scene& scene = object().scene();
    engine::UiTree tree;
    tree.walk(scene, [&](const engine::UiVisit& v) {
        engine::Button* b = v.object.get<engine::Button>();
        if (b == nullptr || !b->mainAction || !b->isActiveAndEnabled()) return;
        const engine::RectTransform* r = rectOf(v.object);
        if (r != nullptr && engine::raycast(scene, r->worldCenter()).button == b)
            inReach.emplace_back(*b);
    });
    // Only actions absent from the previous frame's list take the ring, so a player who tabs away
    // isn't pulled back. If several appear at once, the last in drawing order wins.
    for (const engine::Ref<engine::Button>& b : inReach) {
        if (std::find(mainsInReach_.begin(), mainsInReach_.end(), b) == mainsInReach_.end())
            tabFocus_ = b->object();
    }
    // Replaced whole each frame: an action that gets covered and later uncovered counts as new and
    // takes the ring again.
    mainsInReach_ = std::move(inReach);
}

bool KeyboardPlay::moveSlider(int steps) {
    engine::Slider* s = sliderFocus();
    if (s == nullptr) return false;
    // On a slider from 0 to 20 a press moves 2; from 19, Right stops at 20.
    const float step = (s->maxValue - s->minValue) * kSliderStep;
    s->setValue(
        std::clamp(s->value() + static_cast<float>(steps) * step, s->minValue, s->maxValue));
    // True even at the end of the range, so the arrow is used up and doesn't move the ring off the
    // slider.
    return true;
}

std::vector<engine::SceneObject*> KeyboardPlay::offeredBalls() {
    std::vector<engine::SceneObject*> balls =
        object().scene().findAllWithTag(bingoballscript::kTag);
    // Must come before the sort, which reads each ball's rectangle without a null check.
    std::erase_if(balls, [](const engine::SceneObject* o) {
        return !o->activeInHierarchy() || o->get<engine::RectTransform>() == nullptr;
    });
    // Reading order: the upper row first, then left to right.
    std::sort(balls.begin(), balls.end(),
              [](const engine::SceneObject* a, const engine::SceneObject* b) {
                  const engine::Vec2 p = rectOf(*a)->worldCenter(), q = rectOf(*b)->worldCenter();
                  // Canvas y grows upward, so the greater y comes first. Heights 100 and 70 are
                  // told apart by row; 100 and 85 are compared left to right.
                  if (std::abs(p.y - q.y) > 20) return p.y > q.y;
                  return p.x < q.x;
              });
    return balls;
}

void KeyboardPlay::pickOffer(int index) {
    const std::vector<engine::SceneObject*> balls = offeredBalls();
    // While any ball is offered the digits belong to the balls alone: with three balls, key 4 does
    // nothing, and no key reaches a power-up.
    if (!balls.empty()) {
        if (index < static_cast<int>(balls.size())) {
            tapAt(*balls[static_cast<std::size_t>(index)]);
            keyHintsUsed_ = true;
        }
        return;
    }
    const powerups* meter = powerups::instance.get();
    if (meter == nullptr || index != 0) return;
    for (const engine::Ref<engine::SceneObject>& button : meter->powerupbutton) {
        if (button && button->activeInHierarchy()) {
            tapAt(*button);
            keyHintsUsed_ = true;
            return;
        }
    }
}

void KeyboardPlay::showKeyHints() {
    std::vector<engine::SceneObject*> holders = offeredBalls();
    int key = 1;
    for (engine::SceneObject* ball : holders) {
        if (engine::SceneObject* hint = ball->findChild(kKeyHint)) {
            if (auto* digit = hint->getInChildren<engine::Label>())
                digit->setText(std::to_string(key));
        }
        // Counts a ball even when it has no hint, so each digit shown stays equal to the index
        // pickOffer uses plus one.
        ++key;
    }
    if (!keyHintsUsed_) return;
    if (const powerups* meter = powerups::instance.get()) {
        for (const engine::Ref<engine::SceneObject>& button : meter->powerupbutton) {
            // Hidden buttons are included, so their hints have faded too by the time they are
            // offered.
            if (button) holders.push_back(button.get());
        }
    }
    // At 60 frames a second this is about 0.056 a frame, so a full hint is gone in some 18 frames.
    const float fade = engine().clock().unscaledDeltaTime() / kHintFade_s;
    for (engine::SceneObject* holder : holders) {
        engine::SceneObject* hint = holder->findChild(kKeyHint);
        auto* group = hint ? hint->get<engine::CanvasGroup>() : nullptr;
        if (group != nullptr) group->alpha = std::max(0.0f, group->alpha - fade);
    }
}

void KeyboardPlay::tapAt(const engine::SceneObject& target) {
    // A control under a panel takes nothing, and neither does what covers it there.
    if (!uncovered(object().scene(), target)) return;
    engine::click(object().scene(), rectOf(target)->worldCenter());
}

void KeyboardPlay::placeRing() {
    engine::RectTransform* r = ring.get();
    if (r == nullptr) return;
    const engine::SceneObject* around = focused();
    // The cell is considered only when no control holds the ring.
    BingoCardView* c = around == nullptr && cellRingShown_ ? card() : nullptr;
    if (const CardNumberView* cell = c ? c->cellAt(row_, column_) : nullptr) {
        // A panel over the card hides the ring with the cells it shields.
        if (uncovered(object().scene(), cell->object())) around = &cell->object();
    }
    r->object().setActive(around != nullptr);
    if (around == nullptr) return;
    const engine::Rect w = rectOf(*around)->worldRect();
    constexpr float kMargin = 14;
    // The margin goes on both sides: a 100 by 60 control gets a 128 by 88 ring, starting 14 left
    // of and below its corner.
    const engine::Vec2 size{w.width + 2 * kMargin, w.height + 2 * kMargin};
    r->place({0, 0}, {w.x - kMargin, w.y - kMargin}, size, {0, 0});
    engine::Image* picture = r->object().get<engine::Image>();
    // Asked for again at each placement, since the ring's size follows the control it surrounds;
    // without ringArt the sprite is left alone.
    if (ringArt && picture != nullptr)
        picture->sprite =
            ringArt(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
}

}  // namespace game
