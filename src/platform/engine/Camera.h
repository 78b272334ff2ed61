#pragma once
// Camera: the view the canvases are drawn through. The scene's main camera is the active object
// tagged "MainCamera" that carries an enabled Camera. Its world position, (0, 0) at rest, moves
// the drawn picture the opposite way (a camera moved right shows everything shifted left), so
// shaking its position shakes the screen. Without a main camera everything draws as laid out.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Scene;

class Camera : public Component {
  public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // The first active object tagged "MainCamera", when it carries an enabled Camera; else null.
    static Camera* main(const Scene& scene);

    // Where the drawn canvases move to, in canvas units: minus the camera's world position.
    Vec2 viewOffset() const;
};

}  // namespace engine
