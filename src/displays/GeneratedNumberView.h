#pragma once
// One number of the called-numbers board: a label and a button that is never interactable, whose
// colours show the state. Once called, the number reads white on red, for good.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class GeneratedNumberView : public engine::Component {
  public:
    void SetNumber(std::int32_t number);
    void Disable();
    void MarkAsGenerated();
    bool Generated() const { return _generated; }

  protected:
    void onCreate() override;

  private:
    engine::Ref<engine::Label> _text;
    engine::Ref<engine::Button> _button;
    bool _generated = false;
};

}  // namespace game
