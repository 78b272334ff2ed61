#pragma once
// PhysicsWorld: the 2D rigid-body world (Box2D), stepped by the engine at the fixed step.
// Rigidbody2D components register with it; positions are written back after every step.
#include <memory>

#include "platform/engine/Math.h"

namespace qm {

class Rigidbody2D;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Canvas units per Box2D metre: the solver works best with bodies of about a metre.
    static constexpr float kUnitsPerMetre = 100;

    Vec2 gravity() const;  // canvas units per second squared
    void setGravity(Vec2 unitsPerSecond2);
    void step(float dt_s);
    int bodyCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace qm
