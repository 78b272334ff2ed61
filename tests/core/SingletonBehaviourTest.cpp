/*
 * Checks which instance a singleton component reports through Default() as its objects come and
 * go.
 */
#include <gtest/gtest.h>

#include "core/SingletonBehaviour.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class Conductor : public SingletonBehaviour<Conductor> {};

class SingletonBehaviourTest : public EngineTest {};

TEST_F(SingletonBehaviourTest, DefaultIsTheFirstActiveInstanceAndEmptyOnceItIsDestroyed) {
    // Created first, so creation order alone would pick it.
    engine::SceneObject& hidden = scene().create({.name = "Hidden", .active = false});
    hidden.add<Conductor>();
    engine::SceneObject& first = scene().create({.name = "First"});
    Conductor& conductor = first.add<Conductor>();
    scene().create({.name = "Second"}).add<Conductor>();
    EXPECT_EQ(Conductor::Default(), &conductor);

    scene().destroy(first);
    step();
    // The second instance is still alive, yet it does not take over.
    EXPECT_EQ(Conductor::Default(), nullptr);
}

}  // namespace
}  // namespace game
