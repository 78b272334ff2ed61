#pragma once
// A pop-up panel of the menu: shown, its backdrop fades in and then its content grows; closed,
// the content shrinks, the backdrop fades out and the panel hides itself.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qm {
class Image;
class SceneObject;
}  // namespace qm

namespace quill {

class lovepanel1 : public qm::Component {
  public:
    static constexpr float kStep_s = 0.2f;

    qm::Image* lovepanelobject = nullptr;
    qm::SceneObject* lovepanelimage = nullptr;
    qm::Color transparentColor{};
    qm::Color opaqueColor{0, 0, 0, 0.7f};

    void animate1();
    void closelove();
    void closelove2();
    void closeComplete();

  protected:
    void onCreate() override;
    void onEnable() override;
};

}  // namespace quill
