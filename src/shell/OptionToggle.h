#pragma once
// One comfort option's switch in a settings panel: its face reads ON or OFF in its own colour
// (the words, not the colour, carry the state). Shown, it reads the stored choice; pressed, it
// stores the other one, which applies at once.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "shell/PlayerOptions.h"

namespace qm {
class Image;
class Label;
}  // namespace qm

namespace quill {

class OptionToggle : public qm::Component {
  public:
    PlayerOption option = PlayerOption::ReducedMotion;
    qm::Image* face = nullptr;
    qm::Label* state = nullptr;
    qm::Color onColor{1, 1, 1, 1}, offColor{1, 1, 1, 1};
    qm::Color onTextColor{0, 0, 0, 1}, offTextColor{1, 1, 1, 1};

    void Toggle();
    bool isOn() const { return on_; }

  protected:
    void onEnable() override;

  private:
    void show();
    bool on_ = false;
};

}  // namespace quill
