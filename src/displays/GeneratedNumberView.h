#pragma once
// One number of the called-numbers board: a label and a button that is never interactable, whose
// colours show the state. Once called, the number reads white on red, for good.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace qm {
class Button;
class Label;
}  // namespace qm

namespace quill {

class GeneratedNumberView : public qm::Component {
  public:
    void SetNumber(std::int32_t number);
    void Disable();
    void MarkAsGenerated();
    bool Generated() const { return _generated; }

  protected:
    void onCreate() override;

  private:
    qm::Ref<qm::Label> _text;
    qm::Ref<qm::Button> _button;
    bool _generated = false;
};

}  // namespace quill
