#pragma once
// BoxCollider2D: a box shape of `size` (canvas units, before the object's world scale) centred at
// `offset` from the object. It belongs to the object's Rigidbody2D; an object without one becomes
// a static body of its own (walls, floors). Fields may change at any time and apply from the next
// step.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class BoxCollider2D : public Component {
  public:
    ~BoxCollider2D() override;

    Vec2 size{100, 100};
    Vec2 offset{};
    float friction = 0.4f;
    float bounciness = 0;  // 0: no bounce, 1: keeps all its speed

    // The rigidbody whose body holds this shape; null for a standalone (static) collider.
    Rigidbody2D* attachedRigidbody() const { return attached_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;

    struct Shape {
        Vec2 size, offset, scale;
        float friction = 0, bounciness = 0;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    Shape wanted() const;
    void bind();
    void unbind();
    void syncBeforeStep();

    PhysicsWorld* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // when the object has no Rigidbody2D
    Rigidbody2D* attached_ = nullptr;
    bool live_ = false;  // between enable and disable
    Shape applied_{};
    Vec2 syncedPosition_{};  // of the own body
};

}  // namespace engine
