/*
 * Turns a box component into a Box2D fixture and keeps it matched to the component's fields.
 * Binding hangs the fixture on the body of the object's rigidbody, or on a static body made here
 * when the object has no rigidbody. Before a step the wanted shape is compared with the applied
 * one, and a difference rebuilds the fixture.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace engine {

BoxCollider2D::~BoxCollider2D() {
    unbind();
}

void BoxCollider2D::onEnable() {
    // Rigidbody2D's onEnable binds again only colliders marked live, so this lets a collider
    // enabled first move to a body made later.
    live_ = true;
    world_ = &engine().physics();
    world_->impl().colliders.push_back(this);
    bind();
}

void BoxCollider2D::onDisable() {
    live_ = false;
    unbind();
    std::erase(world_->impl().colliders, this);
}

BoxCollider2D::Shape BoxCollider2D::wanted() const {
    return {size, offset, object().lossyScale().xy(), friction, bounciness};
}

void BoxCollider2D::bind() {
    unbind();
    b2Body* body = nullptr;
    if (Rigidbody2D* rb = object().get<Rigidbody2D>()) {
        if (rb->body_ == nullptr) return;  // it picks this collider up when it gets its body
        attached_ = rb;
        body = rb->body_;
    } else {
        syncedPosition_ = object().position().xy();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toMetres(syncedPosition_);
        ownBody_ = world_->impl().world.CreateBody(&def);
        body = ownBody_;
    }
    applied_ = wanted();
    // The default 100-unit size at scale 1 gives 50 units, so 0.5 m below; the absolute value
    // handles a mirrored (negative) scale.
    const Vec2 half = applied_.size * applied_.scale * 0.5f;
    // A degenerate box would give Box2D a zero area to divide by.
    const float hx = std::max(std::abs(half.x) / PhysicsWorld::kUnitsPerMetre, b2_linearSlop);
    const float hy = std::max(std::abs(half.y) / PhysicsWorld::kUnitsPerMetre, b2_linearSlop);
    b2PolygonShape box;
    box.SetAsBox(hx, hy, toMetres(applied_.offset * applied_.scale), 0);
    b2FixtureDef def;
    def.shape = &box;
    def.density = 1;
    def.friction = applied_.friction;
    def.restitution = applied_.bounciness;
    fixture_ = body->CreateFixture(&def);
    // Box2D recomputes the mass from area when a fixture with density is added, so the rigidbody's
    // own mass goes back on.
    if (attached_ != nullptr) attached_->applyMass();
}

void BoxCollider2D::unbind() {
    if (attached_ != nullptr) {
        if (fixture_ != nullptr) attached_->body_->DestroyFixture(fixture_);
        attached_->applyMass();
        attached_ = nullptr;
    }
    if (ownBody_ != nullptr) {
        // Box2D destroys the fixture along with its body.
        world_->impl().world.DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    fixture_ = nullptr;
}

void BoxCollider2D::syncBeforeStep() {
    if (fixture_ == nullptr) return;
    // Rare enough (a resize, a rescale) that rebuilding the fixture beats patching it.
    if (!(wanted() == applied_)) bind();
    if (ownBody_ == nullptr) return;
    const Vec2 now = object().position().xy();
    if (now == syncedPosition_) return;
    ownBody_->SetTransform(toMetres(now), 0);
    syncedPosition_ = now;
}

}  // namespace engine
