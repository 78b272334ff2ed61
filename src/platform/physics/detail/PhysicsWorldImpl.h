#pragma once
// Internal to the physics folder: the Box2D world behind PhysicsWorld, its registry of bodies and
// colliders, and the conversions between canvas units and Box2D metres.
#ifndef QUILLMERE_ENGINE_INTERNALS
#error "platform/physics/detail/ is the engine's own: include the physics folder's public headers"
#endif
#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/RestingGroups.h"

namespace engine {

class BoxCollider2D;

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0, -9.81f)};
    // Enabled components only; they add and remove themselves in their enable and disable hooks,
    // which never run inside a step, so the step may walk these freely.
    std::vector<Rigidbody2D*> bodies;
    std::vector<BoxCollider2D*> colliders;
    RestingGroups resting;
};

inline b2Vec2 toMetres(Vec2 units) {
    return {units.x / PhysicsWorld::kUnitsPerMetre, units.y / PhysicsWorld::kUnitsPerMetre};
}

inline Vec2 toUnits(b2Vec2 metres) {
    return {metres.x * PhysicsWorld::kUnitsPerMetre, metres.y * PhysicsWorld::kUnitsPerMetre};
}

}  // namespace engine
