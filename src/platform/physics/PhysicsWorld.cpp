#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

namespace qm {

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0, -9.81f)};
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x * kUnitsPerMetre, g.y * kUnitsPerMetre};
}

void PhysicsWorld::setGravity(Vec2 g) {
    impl_->world.SetGravity(b2Vec2(g.x / kUnitsPerMetre, g.y / kUnitsPerMetre));
}

void PhysicsWorld::step(float dt_s) { impl_->world.Step(dt_s, 8, 3); }

int PhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount(); }

}  // namespace qm
