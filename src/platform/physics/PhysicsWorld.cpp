#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/ParentFrame.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace engine {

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
    // Nothing moves an object between here and the write-back but the write-back itself.
    ParentFrame frame;
    for (Rigidbody2D* b : impl_->bodies)
        b->syncBeforeStep(frame);
    // Box2D steps no sleeping body: with all of them asleep the step would change nothing (a
    // contact that a moved wall or a new shape makes is found at the next step that runs).
    if (std::none_of(impl_->bodies.begin(), impl_->bodies.end(),
                     [](const Rigidbody2D* b) { return b->body_->IsAwake(); })) {
        return;
    }
    impl_->world.Step(dt_s, 8, 3);
    impl_->resting.afterStep(impl_->bodies, dt_s);
    for (Rigidbody2D* b : impl_->bodies)
        b->syncAfterStep(frame);
}

int PhysicsWorld::bodyCount() const {
    return impl_->world.GetBodyCount();
}

}  // namespace engine
