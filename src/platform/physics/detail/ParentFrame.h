#pragma once
// Internal to the physics folder: reads and writes objects' world positions exactly as
// SceneObject does, keeping the world position and scale of the last parent met, so a heap of
// bodies under one parent walks that parent's chain once per pass rather than once per body.
// Only for a pass in which nothing but these writes moves an object.
#ifndef QUILLMERE_ENGINE_INTERNALS
#error "platform/physics/detail/ is the engine's own: include the physics folder's public headers"
#endif
#include "platform/engine/Math.h"

namespace engine {

class SceneObject;

class ParentFrame {
  public:
    Vec3 position(const SceneObject& o);           // o.position(), bit for bit
    void setPosition(SceneObject& o, Vec3 world);  // o.setPosition(world)

  private:
    void take(const SceneObject& parent);

    const SceneObject* parent_ = nullptr;
    Vec3 position_{};
    Vec3 scale_{};
};

}  // namespace engine
