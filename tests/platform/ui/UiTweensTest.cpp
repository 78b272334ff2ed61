/*
 * Checks that a scale tween run under reduced motion swaps the growing or shrinking for a brief
 * change of group alpha, yet keeps its timing and its end state. The tests step the engine by
 * frames and read scale and alpha back from one panel. The table-driven tests reuse that panel
 * from case to case, so a case sets the motion flag and the starting scale before it starts its
 * tween.
 */
#include "platform/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class ScaleOrFadeTest : public EngineTest {
  public:
    SceneObject& o = scene().create({.name = "Panel"});

    // An object without a group counts as fully opaque, so the checks read the same whether or not
    // a group was ever added.
    float alpha() const {
        const CanvasGroup* g = o.get<CanvasGroup>();
        return g != nullptr ? g->alpha : 1;
    }
    void setScale(float s) { o.setLocalScale({s, s, s}); }
};

// A quarter-second delay, then half a second: 15 frames of waiting, the start on frame 15 and
// the completion on frame 45, with or without reduced motion. The fade takes 0.18 s of it.
TEST_F(ScaleOrFadeTest, ReducedMotionFadesInsteadAndCompletesOnTheSameFrame) {
    struct Case {
        const char* name;
        float from, to;
        bool reduced;
        float groupAlpha;  // below 0: the object has no group of its own
    };
    for (const Case& c :
         {Case{"in, reduced", 0, 1, true, -1}, Case{"out, reduced", 1, 0, true, -1},
          Case{"in, reduced, a half-faded group", 0, 1, true, 0.5f},
          Case{"out, reduced, a half-faded group", 1, 0, true, 0.5f},
          Case{"in, full motion", 0, 1, false, -1}, Case{"out, full motion", 1, 0, false, -1}}) {
        SCOPED_TRACE(c.name);
        engine.tweens().setMotionReduced(c.reduced);
        setScale(c.from);
        // A group outlives the case that added it. Without this reset the 0.5 of the half-faded
        // cases would carry over into the full motion ones, which expect a base of 1.
        if (CanvasGroup* g = o.get<CanvasGroup>()) g->alpha = 1;
        if (c.groupAlpha >= 0) {
            CanvasGroup* g = o.get<CanvasGroup>();
            (g != nullptr ? *g : o.add<CanvasGroup>()).alpha = c.groupAlpha;
        }
        const float base = c.groupAlpha >= 0 ? c.groupAlpha : 1;
        const long start = frameNumber();
        long completedOn = -1;
        tweenScaleOrFade(o, c.to, 0.5f).delay(0.25f).onComplete([&] {
            completedOn = frameNumber() - start;
        });
        std::vector<float> scales, alphas;  // after frame i + 1
        for (int frame = 0; frame < 50; ++frame) {
            step();
            scales.push_back(o.localScale().x);
            alphas.push_back(alpha());
        }
        EXPECT_EQ(completedOn, 45);
        EXPECT_EQ(scales.back(), c.to);
        EXPECT_EQ(alphas.back(), base) << "the group must end where it began";
        // Index 13 is frame 14, the last one wholly inside the delay.
        EXPECT_EQ(alphas[13], base) << "nothing changes during the delay";
        if (!c.reduced) {
            // Frame 21 is 0.1 s into the half second. The wide bounds show that the scale is on
            // its way without fixing the easing curve.
            EXPECT_GT(scales[20], 0.1f);
            EXPECT_LT(scales[20], 0.99f);
            for (float a : alphas)
                EXPECT_EQ(a, base);
            continue;
        }
        const bool in = c.to > c.from;
        // Frame 15 starts it; 0.18 s later (frame 26) the fade is over.
        for (int frame = 15; frame < 44; ++frame) {
            // Fading in, the object takes its full scale at once and only alpha reveals it; fading
            // out, it keeps its old scale until the tween completes.
            EXPECT_EQ(scales[static_cast<size_t>(frame - 1)], in ? c.to : c.from) << frame;
        }
        EXPECT_EQ(alphas[14], in ? 0 : base) << "frame 15";
        // 5/60 s of a 0.18 s fade is 0.083 / 0.18, about 0.46 of the way, so fading out leaves
        // about 0.54 of the base.
        const float halfway = alphas[19];  // frame 20, 5/60 s in
        EXPECT_NEAR(halfway, base * (in ? 0.46f : 0.54f), 0.02f);
        // Frame 25 is 10/60 = 0.167 s in, still fading; frame 26 is 0.183 s in, past the end.
        // Alpha must therefore change strictly on each frame up to 25.
        for (int frame = 16; frame < 26; ++frame) {
            const float before = alphas[static_cast<size_t>(frame - 2)];
            const float now = alphas[static_cast<size_t>(frame - 1)];
            if (in) {
                EXPECT_GT(now, before) << frame;
            } else {
                EXPECT_LT(now, before) << frame;
            }
        }
        // A faded-out object stays at alpha 0 while its scale is still full. Alpha may return to
        // the base only on frame 45, when the scale drops to 0 and hides the object instead.
        for (int frame = 26; frame < 45; ++frame)
            EXPECT_EQ(alphas[static_cast<size_t>(frame - 1)], in ? base : 0) << frame;
    }
    engine.tweens().setMotionReduced(false);
}

// Stopped halfway through its fade, a thing must never stay see-through.
TEST_F(ScaleOrFadeTest, AFadeStoppedHalfwayLeavesTheObjectFullyVisible) {
    enum class Stop { Kill, KillCompleting, MotionRestored };
    struct Case {
        const char* name;
        Stop stop;
        float from, to;
        float scaleAfter;  // below 0: somewhere between from and to
    };
    for (const Case& c :
         {Case{"in, killed", Stop::Kill, 0, 1, 1}, Case{"out, killed", Stop::Kill, 1, 0, 1},
          Case{"out, killed completing", Stop::KillCompleting, 1, 0, 0},
          Case{"in, motion restored", Stop::MotionRestored, 0, 1, 1},
          Case{"out, motion restored", Stop::MotionRestored, 1, 0, -1}}) {
        SCOPED_TRACE(c.name);
        engine.tweens().setMotionReduced(true);
        setScale(c.from);
        bool completed = false;
        Tween& t = tweenScaleOrFade(o, c.to, 0.5f).onComplete([&] { completed = true; });
        // Six frames are 0.1 s, a little over half of the 0.18 s fade. The two assertions below
        // prove that the stop really comes mid-fade; otherwise an alpha of 1 afterwards would show
        // nothing.
        step(6);
        ASSERT_GT(alpha(), 0.05f);
        ASSERT_LT(alpha(), 0.95f);
        switch (c.stop) {
            case Stop::Kill:
                t.kill();
                break;
            case Stop::KillCompleting:
                t.kill(true);
                break;
            case Stop::MotionRestored:
                engine.tweens().setMotionReduced(false);
                step();
                break;
        }
        EXPECT_EQ(alpha(), 1);
        if (c.scaleAfter >= 0) {
            EXPECT_EQ(o.localScale().x, c.scaleAfter);
        } else {
            // With motion back, the shrink carries on as a real scaling, so one frame later the
            // scale lies strictly between its ends.
            EXPECT_GT(o.localScale().x, 0);
            EXPECT_LT(o.localScale().x, 1);
        }
        EXPECT_EQ(completed, c.stop == Stop::KillCompleting);
        engine.tweens().setMotionReduced(false);
        // One second outlasts the half-second tween, so a fade that lingered would show in alpha.
        // It also lets a tween that is still running finish while the flag its callback writes to
        // is in scope.
        runFor(1);
        EXPECT_EQ(alpha(), 1);
    }
}

// Where nothing would move there is nothing to fade: a tween of no time (a panel opened while the
// game is paused) or one to the scale it already has.
TEST_F(ScaleOrFadeTest, NothingFadesWhereNothingWouldMove) {
    engine.tweens().setMotionReduced(true);
    setScale(0);
    long completedOn = -1;
    const long start = frameNumber();
    tweenScaleOrFade(o, 1, 0).onComplete([&] { completedOn = frameNumber() - start; });
    step();
    EXPECT_EQ(completedOn, 1);
    EXPECT_EQ(o.localScale().x, 1);
    // The fixture builds a fresh object for each test, so a group found here could only have come
    // from the tween.
    EXPECT_EQ(o.get<CanvasGroup>(), nullptr);
    tweenScaleOrFade(o, 1, 0.5f);
    // Forty frames cover the whole 30-frame tween. A fade-in started here would make a panel that
    // is already showing blink out first.
    for (int frame = 0; frame < 40; ++frame) {
        step();
        EXPECT_EQ(alpha(), 1);
    }
    engine.tweens().setMotionReduced(false);
}

}  // namespace
}  // namespace engine
