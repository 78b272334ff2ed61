#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody2D.h"

namespace qm {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
    return toUnits(impl_->world.GetGravity());
}

void PhysicsWorld::setGravity(Vec2 g) {
    impl_->world.SetGravity(toMetres(g));
}

void PhysicsWorld::step(float dt_s) {
    // Shapes first: a rebuilt fixture resets its body's mass, which the body then puts right.
    for (BoxCollider2D* c : impl_->colliders)
        c->syncBeforeStep();
    for (Rigidbody2D* b : impl_->bodies)
        b->syncBeforeStep();
    impl_->world.Step(dt_s, 8, 3);
    impl_->resting.afterStep(impl_->bodies, dt_s);
    for (Rigidbody2D* b : impl_->bodies)
        b->syncAfterStep();
}

int PhysicsWorld::bodyCount() const {
    return impl_->world.GetBodyCount();
}

}  // namespace qm
