#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/detail/ParentFrame.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace engine {
namespace {

b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

template <class F>
void forEachCollider(SceneObject& o, F f) {
    for (const auto& c : o.components()) {
        if (auto* collider = dynamic_cast<BoxCollider2D*>(c.get())) f(*collider);
    }
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    releaseBody();
}

void Rigidbody2D::onEnable() {
    if (cosmetic && !engine().drawsFrames()) {
        // Colliders enabled earlier stood alone as static walls: rebound to a body that has
        // none, they leave the world too.
        forEachCollider(object(), [](BoxCollider2D& c) {
            if (c.live_) c.bind();
        });
        return;
    }
    world_ = &engine().physics();
    syncedPosition_ = object().position().xy();
    b2BodyDef def;
    def.type = toBox2d(bodyType);
    def.position = toMetres(syncedPosition_);
    def.linearVelocity = toMetres(pendingVelocity_);
    def.gravityScale = gravityScale;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.fixedRotation = freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);  // how a contact names its body
    body_ = world_->impl().world.CreateBody(&def);
    writtenPosition_ = {def.position.x, def.position.y};
    slowFor_s_ = 0;
    appliedType_ = bodyType;
    world_->impl().bodies.push_back(this);
    // Colliders enabled earlier were waiting for this body, or stood alone as static walls.
    forEachCollider(object(), [](BoxCollider2D& c) {
        if (c.live_) c.bind();
    });
    applyMass();
}

void Rigidbody2D::onDisable() {
    if (body_ != nullptr) pendingVelocity_ = velocity();
    releaseBody();
}

void Rigidbody2D::releaseBody() {
    if (body_ == nullptr) return;
    // The body takes its fixtures with it: the colliders must forget theirs first. Walks the
    // registry, not the object, so the destructor never touches a half-destroyed object.
    for (BoxCollider2D* c : world_->impl().colliders) {
        if (c->attached_ == this) {
            c->fixture_ = nullptr;
            c->attached_ = nullptr;
        }
    }
    std::erase(world_->impl().bodies, this);
    world_->impl().world.DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::applyMass() {
    appliedMass_ = mass;
    if (body_ == nullptr || body_->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from area and density; keep its centre and inertia shape, rescaled.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    const float wanted = std::max(mass, 1e-4f);
    if (data.mass > 0) data.I *= wanted / data.mass;
    data.mass = wanted;
    body_->SetMassData(&data);
}

void Rigidbody2D::syncFields() {
    if (body_ == nullptr) return;
    bool massChanged = mass != appliedMass_;
    // Changing the type or the rotation lock makes Box2D recompute the mass from area.
    if (bodyType != appliedType_) {
        body_->SetType(toBox2d(bodyType));
        appliedType_ = bodyType;
        massChanged = true;
    }
    if (freezeRotation != body_->IsFixedRotation()) {
        body_->SetFixedRotation(freezeRotation);
        massChanged = true;
    }
    if (massChanged) applyMass();
    if (gravityScale != body_->GetGravityScale()) {
        body_->SetGravityScale(gravityScale);
        body_->SetAwake(true);  // a body resting weightless has fallen asleep
    }
    body_->SetLinearDamping(linearDrag);
    body_->SetAngularDamping(angularDrag);
}

void Rigidbody2D::syncBeforeStep(ParentFrame& frame) {
    syncFields();
    const Vec2 now = frame.position(object()).xy();
    if (now == syncedPosition_) return;
    body_->SetTransform(toMetres(now), body_->GetAngle());
    body_->SetAwake(true);
    syncedPosition_ = now;
}

void Rigidbody2D::syncAfterStep(ParentFrame& frame) {
    if (body_->GetType() == b2_staticBody) return;
    // A body that has not moved (asleep, or held) leaves its object where it is.
    const b2Vec2 at = body_->GetPosition();
    if (at.x == writtenPosition_.x && at.y == writtenPosition_.y) return;
    writtenPosition_ = {at.x, at.y};
    const Vec2 p = toUnits(at);
    SceneObject& o = object();
    frame.setPosition(o, {p.x, p.y, frame.position(o).z});
    // Read back rather than keep p: under a scaled parent the round trip may not be exact, and a
    // false difference would teleport the body every step.
    syncedPosition_ = frame.position(o).xy();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? toUnits(body_->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (body_ == nullptr) {
        pendingVelocity_ = v;
        return;
    }
    body_->SetLinearVelocity(toMetres(v));
}

void Rigidbody2D::addForce(Vec2 force) {
    if (body_ == nullptr) return;
    syncFields();
    body_->ApplyForceToCenter(toMetres(force), true);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (body_ == nullptr) {
        if (bodyType == BodyType::Dynamic) {
            pendingVelocity_ = pendingVelocity_ + impulse * (1 / std::max(mass, 1e-4f));
        }
        return;
    }
    syncFields();  // a mass set just before must already count
    body_->ApplyLinearImpulseToCenter(toMetres(impulse), true);
}

bool Rigidbody2D::asleep() const {
    return body_ != nullptr && body_->GetType() != b2_staticBody && !body_->IsAwake();
}

float Rigidbody2D::rotation_deg() const {
    return body_ ? body_->GetAngle() * 180 / std::numbers::pi_v<float> : 0;
}

}  // namespace engine
