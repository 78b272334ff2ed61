#pragma once
// Rigidbody2D: while enabled, its object is a body of the physics world, placed at the object's
// world position and shaped by the object's BoxCollider2Ds. After each step the body's position is
// written back to the object; moving the object from game code teleports the body. Fields may be
// changed at any time and apply from the next step. Velocities and forces use canvas units.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace engine {

class BoxCollider2D;
class ParentFrame;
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
    // Units per second; 0 leaves resting to Box2D alone (about 1 unit/s held for half a second),
    // which a body under strong gravity never reaches: the solver keeps it jittering. Above 0,
    // once this body and every body touching it (directly or through others) have stayed slower
    // than their rest speeds for kRestTime_s, they fall asleep together and stop costing steps
    // (a kinematic body never rests this way, nor lets what it touches).
    // A new contact with a moving body, a force, an impulse, a velocity or a move wakes them.
    float restSpeed = 0;
    static constexpr float kRestTime_s = 0.25f;
    // A body whose only effect is on screen (nothing reads where it goes). In an engine that
    // draws nothing (Engine::drawsFrames) it never enters the world, and neither do its
    // object's colliders: it stays where it was made and costs no step.
    bool cosmetic = false;

    // Units per second. Set before the body exists (a template), it starts with this velocity.
    Vec2 velocity() const;
    void setVelocity(Vec2 unitsPerSecond);
    // A force (mass × units/s²) acts over the next step; an impulse (mass × units/s) at once.
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);
    // Counter-clockwise; the transform has no rotation, so drawing reads it from here.
    float rotation_deg() const;
    bool inWorld() const { return body_ != nullptr; }
    // A moving body left out of the steps until something wakes it (see restSpeed).
    bool asleep() const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class BoxCollider2D;
    friend class PhysicsWorld;
    friend class RestingGroups;

    void releaseBody();
    void syncFields();
    void syncBeforeStep(ParentFrame& frame);
    void syncAfterStep(ParentFrame& frame);
    void applyMass();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    Vec2 pendingVelocity_{};
    Vec2 syncedPosition_{};   // the object's world position when body and object last agreed
    Vec2 writtenPosition_{};  // the body's position (Box2D metres) last written to the object
    BodyType appliedType_ = BodyType::Dynamic;
    float appliedMass_ = 1;
    float slowFor_s_ = 0;  // how long it has kept below its rest speed while awake
    unsigned groupedInStep_ = 0;
};

}  // namespace engine
