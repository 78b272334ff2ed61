/*
 * Finds the main camera by its tag and turns its position into the opposite shift.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {

Camera* Camera::main(const Scene& scene) {
    SceneObject* tagged = scene.findWithTag(kMainCameraTag);
    if (tagged == nullptr) return nullptr;
    Camera* camera = tagged->get<Camera>();
    // A disabled camera gives null; no other tagged object is tried.
    return camera != nullptr && camera->isActiveAndEnabled() ? camera : nullptr;
}

Vec2 Camera::viewOffset() const {
    const Vec3 at = object().position();
    return {-at.x, -at.y};
}

}  // namespace engine
