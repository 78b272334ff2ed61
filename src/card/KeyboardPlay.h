#pragma once
// KeyboardPlay: the match without a pointer. The arrows move a focus ring over the card's cells,
// Space or Enter marks the cell in the ring, B claims, 1-4 pick the offered ball in that place
// (left to right, top to bottom), 1 takes an offered power-up and P opens the settings (the gear
// named "SettingsButton"). Tab moves the ring between the controls a tap could reach now (an open
// panel shields the rest) and Enter or Space presses the one in it. On screens of controls (the
// platform's lobby and results) the arrows move the ring to the nearest control that way
// instead of over the card's cells; outside a match B and the digits do nothing.
// Every key becomes a tap at the control's centre, so each action scores exactly as a tap does.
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
    // Puts the ring on `button` (a screen's main control, as it opens): Enter presses it.
    void focus(engine::Button& button);

  protected:
    void onUpdate() override;

  private:
    bool pressed(engine::Key key) const;
    BingoCardView* card();
    void moveCell(int rows, int columns);
    // The controls a tap reaches now, in drawing order; the card's cells are the arrows' job.
    std::vector<engine::Button*> reachableControls();
    void nextControl();
    // To the nearest reachable control whose centre lies that way (canvas units, y up).
    void moveFocus(engine::Vec2 direction);
    void pickOffer(int index);
    void tapAt(const engine::SceneObject& target);
    void placeRing();

    engine::Ref<BingoCardView> card_;
    engine::Ref<engine::Button> tabFocus_;
    int row_ = 2, column_ = 2;
    bool cellRingShown_ = false;
};

}  // namespace game
