#pragma once
// PhysicsWorld: the 2D rigid-body world, stepped by the engine at the fixed step. Each step first
// takes up what game code changed (component fields, objects it moved), then simulates, then
// puts resting groups to sleep (Rigidbody2D::restSpeed), then writes every moving body's position
// back to its object. Units are canvas units and seconds.
#include <memory>

#include "platform/engine/Math.h"

namespace engine {

class Rigidbody2D;

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Canvas units per Box2D metre: the solver works best with bodies of about a metre.
    static constexpr float kUnitsPerMetre = 100;

    Vec2 gravity() const;  // canvas units per second squared; (0, -981) unless set
    void setGravity(Vec2 unitsPerSecond2);
    void step(float dt_s);
    int bodyCount() const;  // bodies of rigidbodies and of standalone colliders

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
