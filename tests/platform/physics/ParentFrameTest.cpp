#include "platform/physics/detail/ParentFrame.h"

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

void expectSame(Vec3 a, Vec3 b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

class ParentFrameTest : public EngineTest {
  protected:
    SceneObject& make(SceneObject* parent, Vec3 at, Vec3 scale = {1, 1, 1}) {
        ObjectDef def;
        def.parent = parent;
        def.localPosition = at;
        def.localScale = scale;
        return scene().create(std::move(def));
    }

    // A UI chain of odd scales and anchors, so a read that took a shortcut would round apart.
    SceneObject& uiContainer() {
        SceneObject& canvas = make(nullptr, {540.3f, 960.7f, 0}, {0.7f, 0.7f, 1});
        canvas.add<RectTransform>().sizeDelta = {1080, 1920};
        SceneObject& card = make(&canvas, {}, {1.1f, 0.9f, 1});
        card.add<RectTransform>().stretch(13.3f, 220.1f, 17.9f, 401.7f);
        SceneObject& box = make(&card, {}, {0.93f, 0.93f, 1});
        box.add<RectTransform>().place({0.3f, 0.1f}, {7.7f, -3.1f}, {611, 433}, {0.2f, 0.7f});
        return box;
    }
};

TEST_F(ParentFrameTest, ReadsAndWritesBitForBitAsTheObjectDoes) {
    SceneObject& box = uiContainer();
    SceneObject& plain = make(&box, {12.34f, -56.78f, 3});
    SceneObject& anchored = make(&box, {});
    anchored.add<RectTransform>().place({0.5f, 0.5f}, {-41.9f, 77.3f}, {60, 60});
    SceneObject& root = make(nullptr, {1.1f, 2.2f, 3.3f});

    SceneObject* objects[] = {&plain, &anchored, &root};
    ParentFrame frame;
    for (SceneObject* o : objects)
        expectSame(frame.position(*o), o->position());

    // Writing through the frame leaves the same local position as SceneObject::setPosition.
    const Vec3 targets[] = {{101.7f, 333.3f, 3}, {-9.99f, 0.01f, 0}, {1e4f, -1e4f, 5}};
    for (SceneObject* o : objects) {
        for (Vec3 target : targets) {
            o->setPosition(target);
            const Vec3 viaObject = o->localPosition();
            frame.setPosition(*o, target);
            expectSame(o->localPosition(), viaObject);
            expectSame(frame.position(*o), o->position());
        }
    }
}

TEST_F(ParentFrameTest, MovingAnObjectWithChildrenIsSeenByItsChildren) {
    // A root carrier: writing it takes no parent into the frame, so only forgetting the one
    // kept (the carrier itself, from reading the rider) keeps the rider's next read true.
    SceneObject& carrier = make(nullptr, {10, 20, 0}, {2, 2, 1});
    SceneObject& rider = make(&carrier, {5, 5, 0});

    ParentFrame frame;
    const Vec3 before = frame.position(rider);
    frame.setPosition(carrier, {110, 20, 0});
    expectSame(frame.position(rider), rider.position());
    EXPECT_EQ(rider.position().x, before.x + 100);
}

}  // namespace
}  // namespace engine
