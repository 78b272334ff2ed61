/*
 * Checks that showing a particle emitter brings its particles to life only when the engine draws
 * its frames. The fixture builds a hidden emitter with four picture children, and the test shows
 * it once per drawing mode and counts both the live particles and the visible children.
 */
#include "platform/ui/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class ParticleSystemTest : public EngineTest {
  public:
    SceneObject& emitter = makeEmitter();

    SceneObject& makeEmitter() {
        SceneObject& canvas = scene().create({.name = "Canvas"});
        canvas.add<Canvas>();
        // Created hidden, so that the test's setActive is what first shows the emitter, after its
        // sparks and its particle system are in place.
        SceneObject& o = scene().create({.name = "Sparks", .parent = &canvas, .active = false});
        o.add<RectTransform>();
        for (int i = 0; i < 4; ++i) {
            SceneObject& spark = scene().create({.name = "Spark", .parent = &o});
            spark.add<RectTransform>();
            spark.add<Image>();
        }
        o.add<ParticleSystem>();
        return o;
    }
    int shownSparks() const {
        int n = 0;
        for (const SceneObject* spark : emitter.children())
            n += spark->activeSelf() ? 1 : 0;
        return n;
    }
};

// Particles only show: with no window drawing them they would cost every frame for nothing.
TEST_F(ParticleSystemTest, ShowingThrowsParticlesOnlyInAnEngineThatDrawsItsFrames) {
    // The drawn pass comes first, so the headless pass also shows that no particles of the earlier
    // showing are left over.
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        engine.setDrawsFrames(drawn);
        emitter.setActive(true);
        step();
        EXPECT_EQ(emitter.get<ParticleSystem>()->alive(), drawn ? 4 : 0);
        EXPECT_EQ(shownSparks(), drawn ? 4 : 0);
        emitter.setActive(false);
    }
}

}  // namespace
}  // namespace engine
