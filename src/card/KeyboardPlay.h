#pragma once
// KeyboardPlay: the match without a pointer. The arrows move a focus ring over the card's cells,
// Space or Enter marks the cell in the ring, B claims, 1-4 pick the offered ball in that place
// (left to right, top to bottom), 1 takes an offered power-up and P opens the settings (the gear
// named "SettingsButton"). Tab moves the ring between the controls a tap could reach now (an open
// panel shields the rest) and Enter presses the one in it; outside a match (the menu) only Tab,
// Enter and P do anything.
// Every key becomes a tap at the control's centre, so each action scores exactly as a tap does.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"

namespace qm {
class Button;
class RectTransform;
class SceneObject;
}  // namespace qm

namespace quill {

class BingoCardView;

class KeyboardPlay : public qm::Component {
  public:
    // Set by the scene: the ring, on a canvas above everything, that never takes taps.
    qm::Ref<qm::RectTransform> ring;

    int focusedRow() const { return row_; }
    int focusedColumn() const { return column_; }
    // The control Tab put the ring on, while a tap could still reach it.
    qm::Button* tabFocus() const;

  protected:
    void onUpdate() override;

  private:
    bool pressed(qm::Key key) const;
    BingoCardView* card();
    void moveCell(int rows, int columns);
    void nextControl();
    void pickOffer(int index);
    void tapAt(const qm::SceneObject& target);
    void placeRing();

    qm::Ref<BingoCardView> card_;
    qm::Ref<qm::Button> tabFocus_;
    int row_ = 2, column_ = 2;
    bool cellRingShown_ = false;
};

}  // namespace quill
