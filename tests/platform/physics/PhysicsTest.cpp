#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/Services.h"

namespace engine {
namespace {

SceneObject& place(Scene& scene, Vec3 at, SceneObject* parent = nullptr, Vec3 scale = {1, 1, 1}) {
    ObjectDef def;
    def.parent = parent;
    def.localPosition = at;
    def.localScale = scale;
    return scene.create(std::move(def));
}

void runFor(Engine& engine, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i)
        engine.frame(1.0 / 60);
}

SceneObject& fallingBox(Scene& scene, Vec3 at, SceneObject* parent = nullptr) {
    SceneObject& o = place(scene, at, parent);
    o.add<Rigidbody2D>();
    o.add<BoxCollider2D>();
    return o;
}

// A 2000 × 100 static floor whose top is at y = 50.
SceneObject& floorAtZero(Scene& scene) {
    SceneObject& o = place(scene, {});
    o.add<BoxCollider2D>().size = {2000, 100};
    return o;
}

struct FallCase {
    const char* name;
    float gravityScale;
    float timeScale;
    bool underScaledParent;
    float expectedDrop;  // after one second
};

TEST(PhysicsTest, FallDistanceFollowsGravityScaleAndTimeNotTheTransformTree) {
    const FallCase cases[] = {
        {"plain", 1, 1, false, 490.5f},
        {"double gravity", 2, 1, false, 981},
        {"no gravity", 0, 1, false, 0},
        {"time frozen", 1, 0, false, 0},
        // The drop is in world units: writing it into the local position would halve it here.
        {"under a moved, scaled parent", 1, 1, true, 490.5f},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Scene& scene = engine.scene();
        SceneObject* parent = nullptr;
        if (c.underScaledParent) {
            parent = &place(scene, {300, 200, 0}, nullptr, {2, 2, 1});
        }
        SceneObject& box = fallingBox(scene, {10, 20, 0}, parent);
        const Vec3 start = box.position();
        box.get<Rigidbody2D>()->gravityScale = c.gravityScale;
        engine.clock().setTimeScale(c.timeScale);
        runFor(engine, 1.0);
        const float drop = start.y - box.position().y;
        EXPECT_NEAR(drop, c.expectedDrop, 0.03f * c.expectedDrop + 0.01f);
        EXPECT_FLOAT_EQ(box.position().x, start.x);
    }
}

TEST(PhysicsTest, MassComesFromTheFieldNotTheColliderArea) {
    const Vec2 sizes[] = {{10, 10}, {100, 100}, {400, 250}};
    for (Vec2 size : sizes) {
        SCOPED_TRACE(size.x);
        Engine engine;
        SceneObject& o = engine.scene().create();
        auto& body = o.add<Rigidbody2D>();
        o.add<BoxCollider2D>().size = size;
        body.gravityScale = 0;
        body.mass = 2;  // set after the body exists: must count at once
        body.addImpulse({200, 0});
        EXPECT_NEAR(body.velocity().x, 100, 0.01f);
        runFor(engine, 1.0);
        EXPECT_NEAR(o.position().x, 100, 0.5f);
    }
}

struct RestCase {
    const char* name;
    Vec2 size;
    Vec3 scale;
    Vec2 offset;
    bool colliderAddedFirst;
    float restingY;  // floor top at 50
};

TEST(PhysicsTest, DroppedBoxComesToRestOnTopOfTheFloor) {
    const RestCase cases[] = {
        {"plain box", {100, 100}, {1, 1, 1}, {}, false, 100},
        {"flat box", {200, 40}, {1, 1, 1}, {}, false, 70},
        {"half-scale object", {100, 100}, {0.5f, 0.5f, 1}, {}, false, 75},
        {"collider below the object", {100, 100}, {1, 1, 1}, {0, -50}, false, 150},
        // The collider first stands alone as a wall; the rigidbody must take it over.
        {"collider added before its rigidbody", {100, 100}, {1, 1, 1}, {}, true, 100},
    };
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Scene& scene = engine.scene();
        floorAtZero(scene);
        SceneObject& o = place(scene, {0, 400, 0}, nullptr, c.scale);
        BoxCollider2D* collider = nullptr;
        Rigidbody2D* body = nullptr;
        if (c.colliderAddedFirst) {
            collider = &o.add<BoxCollider2D>();
            body = &o.add<Rigidbody2D>();
        } else {
            body = &o.add<Rigidbody2D>();
            collider = &o.add<BoxCollider2D>();
        }
        collider->size = c.size;
        collider->offset = c.offset;
        runFor(engine, 3.0);
        EXPECT_EQ(collider->attachedRigidbody(), body);
        EXPECT_EQ(engine.physics().bodyCount(), 2);
        EXPECT_NEAR(o.position().y, c.restingY, 2.5f);
        EXPECT_NEAR(body->velocity().y, 0, 1);
    }
}

TEST(PhysicsTest, HeapedBoxesRestWithoutPassingThroughEachOther) {
    Engine engine;
    Scene& scene = engine.scene();
    floorAtZero(scene);
    // A bin 260 wide: room for two boxes side by side, so six have to pile up.
    for (float x : {-180.0f, 180.0f}) {
        place(scene, {x, 500, 0}).add<BoxCollider2D>().size = {100, 1000};
    }
    std::vector<SceneObject*> boxes;
    const float xs[] = {0, 30, -25, 10, -40, 20};
    for (int i = 0; i < 6; ++i) {
        boxes.push_back(&fallingBox(scene, {xs[i], 200.0f + 150 * i, 0}));
    }
    runFor(engine, 6.0);
    // Whatever way a 100-unit box is turned, it holds a disc of radius 50: two boxes that do not
    // overlap keep their centres 100 apart, and one on the floor keeps its centre 100 high.
    const float skin = 2;
    float top = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec2 p = boxes[i]->position().xy();
        top = std::max(top, p.y);
        EXPECT_GE(p.y, 100 - skin);
        EXPECT_LE(std::abs(p.x), 80 + skin);
        const Vec2 v = boxes[i]->get<Rigidbody2D>()->velocity();
        EXPECT_LT(std::hypot(v.x, v.y), 2);
        for (size_t j = 0; j < i; ++j) {
            const Vec2 d = p - boxes[j]->position().xy();
            EXPECT_GE(std::hypot(d.x, d.y), 100 - skin) << "boxes " << j << " and " << i;
        }
    }
    EXPECT_GT(top, 250);  // still a heap, not a row along the floor
}

TEST(PhysicsTest, LinearDragSlowsAFreeBody) {
    const struct {
        float drag;
        float speedAfterOneSecond;  // Box2D damping: v / (1 + h × drag) each step
    } cases[] = {{0, 100}, {1, 37.09f}, {5, 0.82f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drag);
        Engine engine;
        SceneObject& o = engine.scene().create();
        auto& body = o.add<Rigidbody2D>();
        o.add<BoxCollider2D>();
        body.gravityScale = 0;
        body.linearDrag = c.drag;
        body.setVelocity({100, 0});
        runFor(engine, 1.0);
        EXPECT_NEAR(body.velocity().x, c.speedAfterOneSecond, 0.2f);
        EXPECT_FLOAT_EQ(body.velocity().y, 0);
    }
}

TEST(PhysicsTest, BodyLeavesTheWorldWhenItsObjectIsHiddenOrDestroyed) {
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject& floor = floorAtZero(scene);
    SceneObject& box = fallingBox(scene, {0, 400, 0});
    EXPECT_EQ(engine.physics().bodyCount(), 2);

    box.setActive(false);
    EXPECT_EQ(engine.physics().bodyCount(), 1);
    box.setPosition({500, 600, 0});  // moved while out of the world: it comes back from here
    box.setActive(true);
    EXPECT_EQ(engine.physics().bodyCount(), 2);
    engine.frame(1.0 / 60);
    EXPECT_NEAR(box.position().x, 500, 0.01f);
    EXPECT_NEAR(box.position().y, 600, 1);

    scene.destroy(box);
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.physics().bodyCount(), 1);
    scene.destroy(floor);
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.physics().bodyCount(), 0);
}

TEST(PhysicsTest, ObjectMovedByGameCodeTakesItsBodyAlong) {
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject& box = fallingBox(scene, {0, 0, 0});
    box.get<Rigidbody2D>()->gravityScale = 0;
    runFor(engine, 0.5);
    box.setPosition({300, -200, 5});
    runFor(engine, 0.5);
    // Without the teleport the next write-back would snap it back to where the body was.
    EXPECT_EQ(box.position(), (Vec3{300, -200, 5}));

    // A wall moved by the layout moves its static body too.
    SceneObject& wall = floorAtZero(scene);
    wall.setPosition({0, -1000, 0});
    box.get<Rigidbody2D>()->gravityScale = 1;
    box.setPosition({0, -800, 0});
    runFor(engine, 3.0);
    EXPECT_NEAR(box.position().y, -900, 2.5f);
}

// A cosmetic body costs nothing where nothing is drawn: no body, and its object's colliders (one
// enabled before the body, one after) stand in no one's way, not even as static walls.
TEST(PhysicsTest, CosmeticBodyFallsOnlyInAnEngineThatDrawsItsFrames) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        Engine engine;
        engine.setDrawsFrames(drawn);
        Scene& scene = engine.scene();
        SceneObject& box = place(scene, {0, 500, 0});
        box.add<BoxCollider2D>();
        {
            Scene::Batch batch(scene);
            box.add<Rigidbody2D>().cosmetic = true;
        }
        box.add<BoxCollider2D>().offset = {0, 100};
        runFor(engine, 1.0);
        EXPECT_EQ(engine.physics().bodyCount(), drawn ? 1 : 0);
        EXPECT_EQ(box.get<Rigidbody2D>()->inWorld(), drawn);
        if (drawn) {
            EXPECT_LT(box.position().y, 100);
        } else {
            EXPECT_EQ(box.position().y, 500);
        }
    }
}

}  // namespace
}  // namespace engine
