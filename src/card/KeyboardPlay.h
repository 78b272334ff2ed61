#pragma once
// KeyboardPlay: the match without a pointer. The arrows move a focus ring over the card's cells,
// Space or Enter marks the cell in the ring, B claims, 1-4 pick the offered ball in that place
// (left to right, top to bottom), 1 takes an offered power-up and P opens the settings (the gear
// named "SettingsButton"). Tab moves the ring between the controls a tap could reach now (an open
// panel shields the rest: buttons and sliders) and Enter or Space presses the button in it, Left
// and Right move the slider in it; a panel coming into reach puts the ring on its main action
// (Button::mainAction). On screens of controls (the platform's lobby and results) the arrows
// move the ring to the nearest control that way instead of over the card's cells. Outside a
// match (the menu) only Tab, Enter, Space, the arrows and P do anything.
// Every key becomes a tap at the control's centre, so each action scores exactly as a tap does.
// Each offered ball and power-up button carries a hint of its key (a child named "KeyHint" with a
// canvas group and a label): the balls' digits follow the reading order the keys pick in, and
// once a number key has picked or taken something the hints fade for the rest of the match.
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Slider;
}  // namespace engine

namespace game {

class BingoCardView;

class KeyboardPlay : public engine::Component {
  public:
    // Set by the scene: the ring, on a canvas above everything, that never takes taps.
    engine::Ref<engine::RectTransform> ring;
    // Set by the scene: the ring's picture at the size it is placed at, so its band keeps its
    // width round a wide control instead of stretching over what it rings; none: it stretches.
    std::function<engine::SpriteRef(int width, int height)> ringArt;
    // Set by the scene: the arrows move the ring between controls, not over a card.
    bool arrowsBetweenControls = false;

    int focusedRow() const { return row_; }
    int focusedColumn() const { return column_; }
    // The control Tab put the ring on, while a tap could still reach it.
    engine::Button* tabFocus() const;
    engine::Slider* sliderFocus() const;
    // Whichever of the two holds the ring: the control's object, or null.
    engine::SceneObject* focused() const;
    // A slider moves this much of its range a press.
    static constexpr float kSliderStep = 0.1f;
    static constexpr const char* kKeyHint = "KeyHint";
    static constexpr float kHintFade_s = 0.3f;  // real time: the ball pick stops the game's
    bool keyHintsUsed() const { return keyHintsUsed_; }
    // Puts the ring on `button` (a screen's main control, as it opens): Enter presses it.
    void focus(engine::Button& button);

  protected:
    void onUpdate() override;

  private:
    bool pressed(engine::Key key) const;
    BingoCardView* card();
    void moveCell(int rows, int columns);
    void nextControl();
    std::vector<engine::SceneObject*> reachableControls();
    // To the nearest reachable control whose centre lies that way (canvas units, y up).
    void moveFocus(engine::Vec2 direction);
    // The ring goes to a main action that has just come into reach.
    void focusNewMainAction();
    bool moveSlider(int steps);
    void pickOffer(int index);
    std::vector<engine::SceneObject*> offeredBalls();
    // Numbers the balls' hints, and fades every hint once a number key has been used.
    void showKeyHints();
    void tapAt(const engine::SceneObject& target);
    void placeRing();

    engine::Ref<BingoCardView> card_;
    engine::Ref<engine::SceneObject> tabFocus_;  // a button's or a slider's object
    std::vector<engine::Ref<engine::Button>> mainsInReach_;
    int row_ = 2, column_ = 2;
    bool cellRingShown_ = false;
    bool keyHintsUsed_ = false;
};

}  // namespace game
