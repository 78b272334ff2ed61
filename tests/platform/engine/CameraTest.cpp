/*
 * Checks how the main camera is found in a scene and how its position turns into a view offset.
 * Each test builds its own engine, so no camera is left over from another test.
 */
#include "platform/engine/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace engine {
namespace {

SceneObject& cameraObject(Scene& scene, std::string tag) {
    SceneObject& o = scene.create({.name = "Camera", .tag = std::move(tag)});
    o.add<Camera>();
    return o;
}

TEST(CameraTest, MainCameraIsTheActiveTaggedObjectWithAnEnabledCamera) {
    Engine engine;
    Scene& scene = engine.scene();
    EXPECT_EQ(Camera::main(scene), nullptr);

    cameraObject(scene, "Untagged");
    EXPECT_EQ(Camera::main(scene), nullptr);  // a camera needs the tag

    // The untagged camera is still in the scene, so a tag on one object and a camera on another
    // must not add up to a match.
    scene.create({.name = "Tagged only", .tag = "MainCamera"});
    EXPECT_EQ(Camera::main(scene), nullptr);  // and the tag needs a camera
}

TEST(CameraTest, HiddenOrSwitchedOffCameraIsNoMainCamera) {
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject& o = cameraObject(scene, "MainCamera");
    Camera* camera = o.get<Camera>();
    ASSERT_EQ(Camera::main(scene), camera);

    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
    // Switched back on first, so that the next null can only come from the inactive object.
    camera->setEnabled(true);
    o.setActive(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
}

TEST(CameraTest, ViewMovesOppositeToTheCamera) {
    Engine engine;
    SceneObject& o = cameraObject(engine.scene(), "MainCamera");
    EXPECT_EQ(o.get<Camera>()->viewOffset(), (Vec2{0, 0}));

    o.setLocalPosition({3, -2, 0});

    // Both axes change sign, (3, -2) giving (-3, 2), and z plays no part.
    EXPECT_EQ(o.get<Camera>()->viewOffset(), (Vec2{-3, 2}));
}

}  // namespace
}  // namespace engine
