/*
 * Feeds the engine frames of a chosen length and time scale and counts the fixed updates a
 * component receives. Each StepCase row travels through GetParam into the one parameterised test,
 * which starts the counter, zeroes it, sets the scale and then runs the frames. A separate test
 * checks a fresh Clock without an engine.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class StepCounter : public Component {
  public:
    int steps = 0;

  protected:
    void onFixedUpdate() override { ++steps; }
};

struct StepCase {
    const char* what;
    double frame_s;
    float timeScale;
    int frames;
    int steps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StepCase.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.what;
}

class FixedStep : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStep, PhysicsStepsCountSixtiethsOfScaledTimeWhateverTheFrameRate) {
    const StepCase& c = GetParam();
    StepCounter& counter = scene().create({.name = "Body"}).add<StepCounter>();
    step();  // starts the counter; fixed steps come only after the start
    // Drops whatever the starting frame counted, so the total covers the measured frames alone.
    counter.steps = 0;
    engine.clock().setTimeScale(c.timeScale);
    step(c.frames, c.frame_s);
    EXPECT_EQ(counter.steps, c.steps);
}

// Expected steps are frames x frame time x scale x 60: half speed gives 60 x 1/60 x 0.5 x 60 = 30.
// The 5 s stall is cut to 1/3 s, hence 20.
INSTANTIATE_TEST_SUITE_P(
    FixedStep, FixedStep,
    ::testing::Values(StepCase{"60 fps", 1.0 / 60, 1, 60, 60},
                      StepCase{"30 fps takes two a frame", 1.0 / 30, 1, 30, 60},
                      StepCase{"120 fps takes one every other frame", 1.0 / 120, 1, 120, 60},
                      StepCase{"144 fps", 1.0 / 144, 1, 144, 60},
                      StepCase{"half speed", 1.0 / 60, 0.5f, 60, 30},
                      StepCase{"paused", 1.0 / 60, 0, 60, 0},
                      StepCase{"a stall counts a third of a second at most", 5.0, 1, 1, 20}),
    [](const auto& info) { return support::caseName(info.param.what); });

TEST(ClockDefaults, SixtyFramesASecondAndAFixedStepOfOneSixtieth) {
    Clock clock;
    EXPECT_EQ(clock.targetFrameRate(), 60);
    EXPECT_DOUBLE_EQ(clock.fixedDeltaTime(), 1.0 / 60);
    EXPECT_EQ(clock.timeScale(), 1.0f);
    clock.setTimeScale(-2);
    EXPECT_EQ(clock.timeScale(), 0.0f) << "a negative scale would run time backwards";
}

}  // namespace
}  // namespace engine
