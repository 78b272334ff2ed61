#pragma once
// One comfort option's switch in a settings panel: its face reads ON or OFF in its own colour
// (the words, not the colour, carry the state). Shown, it reads the stored choice; pressed, it
// stores the other one, which applies at once.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "shell/PlayerOptions.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game {

class OptionToggle : public engine::Component {
  public:
    PlayerOption option = PlayerOption::ReducedMotion;
    engine::Image* face = nullptr;
    engine::Label* state = nullptr;
    engine::Color onColor{1, 1, 1, 1}, offColor{1, 1, 1, 1};
    engine::Color onTextColor{0, 0, 0, 1}, offTextColor{1, 1, 1, 1};

    void Toggle();
    bool isOn() const { return on_; }

  protected:
    void onEnable() override;

  private:
    void show();
    bool on_ = false;
};

}  // namespace game
