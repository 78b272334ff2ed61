#pragma once
// A pop-up panel of the menu: shown, its backdrop fades in and then its content grows; closed,
// the content shrinks, the backdrop fades out and the panel hides itself.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class lovepanel1 : public engine::Component {
  public:
    static constexpr float kStep_s = 0.2f;

    engine::Image* lovepanelobject = nullptr;
    engine::SceneObject* lovepanelimage = nullptr;
    engine::Color transparentColor{};
    engine::Color opaqueColor{0, 0, 0, 0.7f};

    void animate1();
    void closelove();
    void closelove2();
    void closeComplete();

  protected:
    void onCreate() override;
    void onEnable() override;
};

}  // namespace game
