#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/time/Routine.h"
#include "platform/time/RoutineFrames.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using Frames = std::vector<long>;

// Records the frame of each resumption; the first entry is the frame it was started in.
template <class W>
Routine recordWaits(const Clock* clock, std::shared_ptr<Frames> frames, W wait, int times) {
    frames->push_back(clock->frameCount());
    for (int i = 0; i < times; ++i) {
        co_await wait;
        frames->push_back(clock->frameCount());
    }
}

struct FrameFlag {
    std::shared_ptr<bool> destroyed;
    ~FrameFlag() { *destroyed = true; }
};

Routine holdsAFlag(std::shared_ptr<bool> destroyed) {
    FrameFlag flag{std::move(destroyed)};
    for (;;)
        co_await NextFrame{};
}

class RoutinesTest : public EngineTest {
  public:
    Host& host = scene().create({.name = "Host"}).add<Host>();

    std::shared_ptr<Frames> start(std::function<Routine(const Clock*, std::shared_ptr<Frames>)> r) {
        auto frames = std::make_shared<Frames>();
        host.startRoutine(r(&engine.clock(), frames));
        return frames;
    }
};

TEST_F(RoutinesTest, EachWaitResumesOnTheFrameItIsOver) {
    struct Case {
        const char* what;
        std::function<Routine(const Clock*, std::shared_ptr<Frames>)> routine;
        Frames frames;
    };
    const std::vector<Case> cases = {
        {"next frame",
         [](const Clock* c, auto f) { return recordWaits(c, f, NextFrame{}, 3); },
         {0, 1, 2, 3}},
        {"half a second twice",
         [](const Clock* c, auto f) { return recordWaits(c, f, WaitSeconds{0.5}, 2); },
         {0, 30, 60}},
        {"no seconds still waits a frame",
         [](const Clock* c, auto f) { return recordWaits(c, f, WaitSeconds{0}, 2); },
         {0, 1, 2}},
        {"real seconds",
         [](const Clock* c, auto f) { return recordWaits(c, f, WaitRealSeconds{0.25}, 1); },
         {0, 15}},
        {"end of frame, every frame",
         [](const Clock* c, auto f) { return recordWaits(c, f, WaitEndOfFrame{}, 3); },
         {0, 1, 2, 3}},
    };
    std::vector<std::shared_ptr<Frames>> seen;
    for (const Case& c : cases)
        seen.push_back(start(c.routine));
    step(90);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(*seen[i], cases[i].frames) << cases[i].what;
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(RoutinesTest, StoppingDestroysTheRoutinesFrame) {
    auto destroyed = std::make_shared<bool>(false);
    host.startRoutine(holdsAFlag(destroyed));
    step(2);
    EXPECT_FALSE(*destroyed);
    host.stopAllRoutines();
    EXPECT_TRUE(*destroyed);
    step();
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(RoutinesTest, DestroyedObjectsRoutineFramesGoWithIt) {
    // Their locals may point into the object: the frames must not outlive its memory.
    auto destroyed = std::make_shared<bool>(false);
    host.startRoutine(holdsAFlag(destroyed));
    step();
    scene().destroy(host.object());
    step();
    EXPECT_TRUE(*destroyed);
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(RoutinesTest, RoutineOnAHiddenObjectIsRefusedWithAWarning) {
    host.object().setActive(false);
    auto frames = start([](const Clock* c, auto f) { return recordWaits(c, f, NextFrame{}, 1); });
    step(2);
    EXPECT_TRUE(frames->empty());
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "Host"));
}

TEST_F(RoutinesTest, RoutineThatHidesItsOwnObjectStopsThere) {
    auto after = std::make_shared<bool>(false);
    host.startRoutine([](SceneObject* o, std::shared_ptr<bool> after) -> Routine {
        co_await NextFrame{};
        o->setActive(false);
        co_await NextFrame{};
        *after = true;
    }(&host.object(), after));
    step();
    host.object().setActive(true);
    step(3);
    EXPECT_FALSE(*after);
}

// Starts `count` routines that each wait a frame, then waits half a second itself: the starts
// grow the list under the running routine, whose wait must still land on its own entry.
Routine startsManyThenWaits(Host* host, int count, const Clock* clock,
                            std::shared_ptr<Frames> frames) {
    for (int i = 0; i < count; ++i)
        host->startRoutine([]() -> Routine { co_await NextFrame{}; }());
    co_await WaitSeconds{0.5};
    frames->push_back(clock->frameCount());
    for (int i = 0; i < count; ++i)
        host->startRoutine([]() -> Routine { co_await NextFrame{}; }());
    co_await WaitSeconds{0.5};
    frames->push_back(clock->frameCount());
}

TEST_F(RoutinesTest, RoutineThatStartsManyRoutinesKeepsItsOwnWait) {
    auto frames = std::make_shared<Frames>();
    host.startRoutine(startsManyThenWaits(&host, 200, &engine.clock(), frames));
    step(70);
    EXPECT_EQ(*frames, (Frames{30, 60}));
    EXPECT_EQ(engine.routines().running(), 0u);
}

Routine readsItsTarget(Ref<SceneObject> target, std::shared_ptr<std::vector<bool>> seen) {
    for (;;) {
        seen->push_back(target.get() != nullptr);
        co_await NextFrame{};
    }
}

TEST_F(RoutinesTest, ReusedFrameHoldsOnlyTheNewRoutinesState) {
    // The stopped routine's frame goes to the next routine of its size: the old one's Ref must
    // have been released with it, and the new one reads only what it was given.
    SceneObject& gone = scene().create({.name = "Gone"});
    auto oldSeen = std::make_shared<std::vector<bool>>();
    host.startRoutine(readsItsTarget(Ref<SceneObject>(gone), oldSeen));
    step();
    host.stopAllRoutines();
    const std::weak_ptr<const Life> goneLife = gone.life();
    scene().destroy(gone);
    step();
    EXPECT_TRUE(goneLife.expired()) << "the stopped routine's frame kept its Ref alive";

    auto newSeen = std::make_shared<std::vector<bool>>();
    host.startRoutine(readsItsTarget(Ref<SceneObject>(host.object()), newSeen));
    step(2);
    EXPECT_EQ(*oldSeen, (std::vector<bool>{true, true}));
    EXPECT_EQ(*newSeen, (std::vector<bool>{true, true, true}));
}

TEST(RoutineFramesTest, SparesGoOnlyToFramesTheyFit) {
    void* small = RoutineFrames::allocate(100);
    const std::size_t spares = RoutineFrames::spares(100);
    RoutineFrames::release(small, 100);
    EXPECT_EQ(RoutineFrames::spares(100), spares + 1);
    // A larger frame of another class never gets the small spare.
    void* large = RoutineFrames::allocate(100 + RoutineFrames::kGranule);
    EXPECT_NE(large, small);
    // Any frame of the same class does, however its size sits in the class.
    void* again = RoutineFrames::allocate(RoutineFrames::kGranule * 2);
    EXPECT_EQ(again, small);
    RoutineFrames::release(again, RoutineFrames::kGranule * 2);
    RoutineFrames::release(large, 100 + RoutineFrames::kGranule);
}

TEST(RoutineFramesTest, KeepsAtMostItsShareOfSpares) {
    constexpr std::size_t kSize = RoutineFrames::kLargest;  // a class nothing else here uses
    std::vector<void*> frames;
    for (std::size_t i = 0; i < RoutineFrames::kKept + 5; ++i)
        frames.push_back(RoutineFrames::allocate(kSize));
    for (void* f : frames)
        RoutineFrames::release(f, kSize);
    EXPECT_EQ(RoutineFrames::spares(kSize), RoutineFrames::kKept);
    // Above the largest class frames are never kept.
    RoutineFrames::release(RoutineFrames::allocate(kSize + 1), kSize + 1);
    EXPECT_EQ(RoutineFrames::spares(kSize + 1), 0u);
}

}  // namespace
}  // namespace engine
