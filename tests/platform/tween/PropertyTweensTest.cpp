/*
 * Runs each property tween with each ease and checks that it completes with the property exactly
 * on the target. A PropertyCase supplies three functions that take the fixture: one resets the
 * property, one starts the tween and one compares the result. The fixture owns the object, its
 * components and two plain numbers for the cases to act on. One object serves all the eases of a
 * case, so the reset must come before each tween.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Declared ahead because the two types need each other: PropertyCase names the fixture in its
// function signatures, and the fixture's base takes PropertyCase as a parameter.
class PropertyTweens;

struct PropertyCase {
    const char* what;
    std::function<void(PropertyTweens&)> reset;  // puts the property at its start value
    // Returns a reference to the running tween, so the test can add the ease and the completion
    // callback to it.
    std::function<Tween&(PropertyTweens&)> tween;
    std::function<bool(PropertyTweens&)> atEnd;  // exactly the tween's end value
};

void PrintTo(const PropertyCase& c, std::ostream* out) {
    *out << c.what;
}

class PropertyTweens : public EngineTest, public ::testing::WithParamInterface<PropertyCase> {
  public:
    // Must stay above the components: members initialise in declaration order, and the references
    // below are made from this object.
    SceneObject& o = scene().create({.name = "Target"});
    Image& image = o.add<Image>();
    CanvasGroup& group = o.add<CanvasGroup>();
    AudioSource& speaker = o.add<AudioSource>();
    float number = 0;
    int whole = 0;
};

TEST_P(PropertyTweens, EveryEaseEndsExactlyOnTheTargetValue) {
    const PropertyCase& c = GetParam();
    for (Ease e : kAllEases) {
        // The previous ease left the property on the target; without a reset the next tween would
        // have no distance to cover and the end check would prove nothing.
        c.reset(*this);
        bool completed = false;
        c.tween(*this).ease(e).onComplete([&] { completed = true; });
        // The tweens last 0.5 s; the extra 0.1 s leaves room for the completing frame. The
        // callback writes to a local of this loop pass, so the tween has to finish within it.
        runFor(0.6);
        EXPECT_TRUE(completed) << easeName(e);
        // Curves such as OutBack pass the target on the way, so this also shows that they come
        // back to it.
        EXPECT_TRUE(c.atEnd(*this)) << easeName(e);
    }
}

// Values such as 7.3 and 0.7 have no exact binary form, so a last step computed as start plus
// difference could miss them by a rounding error.
constexpr Vec3 kPoint{7.3f, -2.1f, 0.7f};
constexpr Color kColor{0.2f, 0.4f, 0.6f, 0.8f};

INSTANTIATE_TEST_SUITE_P(
    PropertyTweens, PropertyTweens,
    ::testing::Values(
        PropertyCase{"position", [](PropertyTweens& t) { t.o.setPosition({}); },
                     [](PropertyTweens& t) -> Tween& { return tweenPosition(t.o, kPoint, 0.5f); },
                     [](PropertyTweens& t) { return t.o.position() == kPoint; }},
        PropertyCase{
            "local position",
            [](PropertyTweens& t) {
                t.o.setLocalPosition({1, 1, 1});
            },
            [](PropertyTweens& t) -> Tween& { return tweenLocalPosition(t.o, kPoint, 0.5f); },
            [](PropertyTweens& t) { return t.o.localPosition() == kPoint; }},
        PropertyCase{"local x",
                     [](PropertyTweens& t) {
                         // Ones rather than zeros, so that an axis wrongly cleared by the
                         // single-axis tween is noticed.
                         t.o.setLocalPosition({1, 1, 1});
                     },
                     [](PropertyTweens& t) -> Tween& { return tweenLocalX(t.o, kPoint.x, 0.5f); },
                     [](PropertyTweens& t) {
                         // Only x may change; y and z must keep the values from the reset.
                         return t.o.localPosition() == Vec3{kPoint.x, 1, 1};
                     }},
        PropertyCase{"local y",
                     [](PropertyTweens& t) {
                         t.o.setLocalPosition({1, 1, 1});
                     },
                     [](PropertyTweens& t) -> Tween& { return tweenLocalY(t.o, kPoint.y, 0.5f); },
                     [](PropertyTweens& t) {
                         // The same for y: x and z stay at 1.
                         return t.o.localPosition() == Vec3{1, kPoint.y, 1};
                     }},
        PropertyCase{"scale",
                     [](PropertyTweens& t) {
                         t.o.setLocalScale({1, 1, 1});
                     },
                     [](PropertyTweens& t) -> Tween& { return tweenScale(t.o, kPoint, 0.5f); },
                     [](PropertyTweens& t) { return t.o.localScale() == kPoint; }},
        PropertyCase{"colour",
                     [](PropertyTweens& t) {
                         t.image.color = {1, 1, 1, 1};
                     },
                     [](PropertyTweens& t) -> Tween& { return tweenColor(t.image, kColor, 0.5f); },
                     [](PropertyTweens& t) { return t.image.color == kColor; }},
        PropertyCase{"alpha of a picture",
                     [](PropertyTweens& t) {
                         t.image.color = {1, 1, 1, 1};
                     },
                     [](PropertyTweens& t) -> Tween& { return tweenAlpha(t.image, 0.35f, 0.5f); },
                     [](PropertyTweens& t) {
                         // The alpha tween must leave red, green and blue at 1.
                         return t.image.color == Color{1, 1, 1, 0.35f};
                     }},
        PropertyCase{"alpha of a group", [](PropertyTweens& t) { t.group.alpha = 1; },
                     [](PropertyTweens& t) -> Tween& { return tweenAlpha(t.group, 0.35f, 0.5f); },
                     [](PropertyTweens& t) { return t.group.alpha == 0.35f; }},
        PropertyCase{"fill amount", [](PropertyTweens& t) { t.image.setFillAmount(1); },
                     [](PropertyTweens& t) -> Tween& { return tweenFill(t.image, 0.35f, 0.5f); },
                     [](PropertyTweens& t) { return t.image.fillAmount() == 0.35f; }},
        PropertyCase{
            "audio volume", [](PropertyTweens& t) { t.speaker.setVolume(1); },
            [](PropertyTweens& t) -> Tween& { return tweenVolume(t.speaker, 0.35f, 0.5f); },
            [](PropertyTweens& t) { return t.speaker.volume() == 0.35f; }},
        PropertyCase{"number", [](PropertyTweens& t) { t.number = 3; },
                     [](PropertyTweens& t) -> Tween& {
                         // A free value has no object of its own, so the case passes the target's
                         // life along with a getter and a setter. Both lambdas hold the fixture by
                         // reference, which outlives the tween's run.
                         return tweenFloat(
                             t.o.life(), [&t] { return t.number; }, [&t](float v) { t.number = v; },
                             7.3f, 0.5f, t.engine);
                     },
                     [](PropertyTweens& t) { return t.number == 7.3f; }},
        PropertyCase{"whole number", [](PropertyTweens& t) { t.whole = -4; },
                     [](PropertyTweens& t) -> Tween& {
                         // Goes from -4 to 7, so the whole-number steps cross zero before they
                         // must end on 7.
                         return tweenInt(
                             t.o.life(), [&t] { return t.whole; }, [&t](int v) { t.whole = v; }, 7,
                             0.5f, t.engine);
                     },
                     [](PropertyTweens& t) { return t.whole == 7; }}),
    [](const auto& info) { return support::caseName(info.param.what); });

}  // namespace
}  // namespace engine
