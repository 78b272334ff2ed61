#pragma once
// Rigidbody2D: while enabled, its object is a body of the physics world, placed at the object's
// world position and shaped by the object's BoxCollider2Ds. After each step the body's position is
// written back to the object; moving the object from game code teleports the body. Fields may be
// changed at any time and apply from the next step. Velocities and forces use canvas units.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace qm {

class BoxCollider2D;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    float gravityScale = 1;
    float mass = 1;  // the body's mass whatever its colliders' area
    float linearDrag = 0;
    float angularDrag = 0.05f;
    BodyType bodyType = BodyType::Dynamic;
    bool freezeRotation = false;

    // Units per second. Set before the body exists (a template), it starts with this velocity.
    Vec2 velocity() const;
    void setVelocity(Vec2 unitsPerSecond);
    // A force (mass × units/s²) acts over the next step; an impulse (mass × units/s) at once.
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);
    // Counter-clockwise; the transform has no rotation, so drawing reads it from here.
    float rotation_deg() const;
    bool inWorld() const { return body_ != nullptr; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class BoxCollider2D;
    friend class PhysicsWorld;

    void releaseBody();
    void syncFields();
    void syncBeforeStep();
    void syncAfterStep();
    void applyMass();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    Vec2 pendingVelocity_{};
    Vec2 syncedPosition_{};  // the object's world position when body and object last agreed
    BodyType appliedType_ = BodyType::Dynamic;
    float appliedMass_ = 1;
};

}  // namespace qm
