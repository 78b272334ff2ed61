/*
 * Feeds pointer input to a canvas of pictures, buttons and sliders and checks which control
 * answers. Clicks go in through the engine's input, a frame is run, and button callbacks record
 * their names in a list that the tests compare. The parameterised cases cover what lies on top,
 * the next tests cover tints and slider values, and the HeldButton tests follow a press from
 * landing to lift for one or two pointers.
 */
#include "platform/ui/Pointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class PointerModel : public EngineTest {
  public:
    std::vector<std::string> clicked;

    SceneObject& canvas(int sortOrder = 0) {
        SceneObject& o = scene().create({.name = "Canvas"});
        o.add<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A picture whose bottom-left corner is at `corner` on the canvas.
    SceneObject& picture(SceneObject& parent, const std::string& name, Vec2 corner, Vec2 size) {
        SceneObject& o = scene().create({.name = name, .parent = &parent});
        o.add<RectTransform>().place({0, 0}, corner, size, {0, 0});
        o.add<Image>();
        return o;
    }
    SceneObject& button(SceneObject& parent, const std::string& name, Vec2 corner, Vec2 size) {
        SceneObject& o = picture(parent, name, corner, size);
        // The name is captured by value, because the callback outlives this call and its
        // parameter.
        o.add<Button>().onClick.subscribe(&o, [this, name] { clicked.push_back(name); });
        return o;
    }
    void clickAt(Vec2 p) {
        // The frame must run before anything is checked, so tests read the outcome only after
        // clickAt returns.
        engine.input().click(p);
        step();
    }
};

// Two overlapping buttons, "Upper" built after "Lower" so it is drawn over it.
struct Overlap {
    SceneObject& canvas;
    SceneObject& lower;
    SceneObject& upper;
};

struct HitCase {
    const char* what;
    std::function<void(PointerModel&, Overlap&)> arrange;
    Vec2 point;
    const char* fires;  // empty: no button fires
};

// GoogleTest finds this by argument lookup and prints the description for a failing case; without
// it the case would show as raw bytes.
void PrintTo(const HitCase& c, std::ostream* out) {
    *out << c.what;
}

// Adds only the parameter interface, because PointerModel already brings the test base class and a
// second copy of it would be ambiguous.
class ClickReaches : public PointerModel, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ClickReaches, TheTopmostActiveInteractableButtonUnderThePoint) {
    const HitCase& c = GetParam();
    SceneObject& root = canvas();
    SceneObject& lower = button(root, "Lower", {100, 100}, {200, 200});
    SceneObject& upper = button(root, "Upper", {150, 150}, {200, 200});
    Overlap overlap{root, lower, upper};
    // No frame runs between the arrangement and the click, so every change made here must count by
    // the time the click is handled.
    c.arrange(*this, overlap);
    clickAt(c.point);
    const std::vector<std::string> expected =
        *c.fires ? std::vector<std::string>{c.fires} : std::vector<std::string>{};
    EXPECT_EQ(clicked, expected);
}

// Lower covers 100 to 300 on both axes and Upper 150 to 350, so this point is inside both, while
// (120, 120) is inside Lower alone.
constexpr Vec2 kBoth{200, 200};

// The cases separate two outcomes. An upper button that is hidden, moved below or closed to
// raycasts lets the click through to Lower. One that is merely not interactable still takes the
// click, and nothing fires.
INSTANTIATE_TEST_SUITE_P(
    PointerModel, ClickReaches,
    ::testing::Values(
        HitCase{"the later sibling is on top", [](PointerModel&, Overlap&) {}, kBoth, "Upper"},
        HitCase{"only the lower one is there", [](PointerModel&, Overlap&) {}, {120, 120}, "Lower"},
        HitCase{"outside both", [](PointerModel&, Overlap&) {}, {700, 700}, ""},
        HitCase{"upper hidden", [](PointerModel&, Overlap& o) { o.upper.setActive(false); }, kBoth,
                "Lower"},
        HitCase{"upper moved under the lower",
                [](PointerModel&, Overlap& o) { o.upper.setSiblingIndex(0); }, kBoth, "Lower"},
        HitCase{"upper's picture catches no clicks",
                [](PointerModel&, Overlap& o) { o.upper.get<Image>()->raycastTarget = false; },
                kBoth, "Lower"},
        HitCase{"upper's picture switched off",
                [](PointerModel&, Overlap& o) { o.upper.get<Image>()->setEnabled(false); }, kBoth,
                "Lower"},
        HitCase{
            "upper's group lets clicks through",
            [](PointerModel&, Overlap& o) { o.upper.add<CanvasGroup>().blocksRaycasts = false; },
            kBoth, "Lower"},
        // A control that cannot be used still covers what lies under it.
        HitCase{"upper not interactable",
                [](PointerModel&, Overlap& o) { o.upper.get<Button>()->interactable = false; },
                kBoth, ""},
        HitCase{"upper's group forbids interaction",
                [](PointerModel&, Overlap& o) { o.upper.add<CanvasGroup>().interactable = false; },
                kBoth, ""},
        HitCase{"a dimmed backdrop over both",
                [](PointerModel& t, Overlap& o) {
                    // Created last under the same canvas, so it lies over both buttons. It has no
                    // button itself or above it, and the click ends there.
                    t.picture(o.canvas, "Backdrop", {0, 0}, {1080, 1920});
                },
                kBoth, ""},
        HitCase{"a picture inside the upper button",
                [](PointerModel& t, Overlap& o) {
                    // Covers 150 to 250 on the canvas, so the point hits the icon first. Having no
                    // button of its own, the icon passes the click to the button it sits in.
                    t.picture(o.upper, "Icon", {0, 0}, {100, 100});
                },
                kBoth, "Upper"},
        HitCase{"the whole canvas hidden",
                [](PointerModel&, Overlap& o) { o.canvas.setActive(false); }, kBoth, ""}),
    [](const auto& info) { return support::caseName(info.param.what); });

// The front canvas is created first, so an order by creation would put the other one on top.
// Lowering its sort order to -1 must change the result of the very next click.
TEST_F(PointerModel, HigherSortOrderCanvasIsOnTopWhateverItsCreationOrder) {
    SceneObject& front = canvas(5);
    SceneObject& back = canvas(0);
    button(front, "Front", {100, 100}, {200, 200});
    button(back, "Back", {100, 100}, {200, 200});
    clickAt({150, 150});
    front.get<Canvas>()->sortOrder = -1;
    clickAt({150, 150});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Front", "Back"}));
}

// The tint is the state's colour times the multiplier, alpha included and not clamped: 0.5 × 2 = 1
// for each colour and 1 × 2 = 2 for alpha.
TEST_F(PointerModel, ButtonTintFollowsItsStateTimesTheMultiplier) {
    SceneObject& o = button(canvas(), "Play", {100, 100}, {200, 200});
    Button& b = *o.get<Button>();
    b.colors.normal = {0.5f, 0.5f, 0.5f, 1};
    b.colors.pressed = {0.25f, 0.25f, 0.25f, 1};
    b.colors.disabled = {0.1f, 0.1f, 0.1f, 0.5f};
    b.colors.colorMultiplier = 2;
    b.colors.fadeDuration_s = 0.1f;
    EXPECT_EQ(b.targetGraphic, o.get<Image>()) << "the button tints its own picture";
    EXPECT_EQ(b.tint(), (Color{1, 1, 1, 2}));
    clickAt({150, 150});
    EXPECT_EQ(b.tint(), (Color{0.5f, 0.5f, 0.5f, 2}));
    // Twice the fade of 0.1 s, so the tint is fully back to normal.
    runFor(0.2);
    EXPECT_EQ(b.tint(), (Color{1, 1, 1, 2}));
    // The disabled tint is expected without a frame in between.
    b.interactable = false;
    EXPECT_EQ(b.tint(), (Color{0.2f, 0.2f, 0.2f, 1}));
    b.click();
    EXPECT_EQ(clicked, (std::vector<std::string>{"Play"})) << "a disabled button fired";
}

TEST_F(PointerModel, SliderTakesThePressedValueAndReportsOnlyChanges) {
    SceneObject& o = picture(canvas(), "Volume", {100, 500}, {400, 40});
    Image& fill = *picture(o, "Fill", {0, 0}, {400, 40}).get<Image>();
    // Takes the fill out of hit testing, so the click lands on the slider's own picture.
    fill.raycastTarget = false;
    Slider& slider = o.add<Slider>();
    slider.fill = &fill;
    std::vector<float> changes;
    slider.valueChanged.subscribe(&changes, [&](float v) { changes.push_back(v); });
    step();
    // The slider spans x from 100 to 500, so 200 is (200 - 100) / 400 = 0.25 of the way. The
    // second click gives the same value and must not be reported.
    clickAt({200, 520});
    clickAt({200, 520});
    EXPECT_EQ(slider.value(), 0.25f);
    EXPECT_EQ(fill.fillAmount(), 0.25f);
    // The fill follows although no change is reported, so 0.8 is absent from the list checked at
    // the end.
    slider.setValueWithoutNotify(0.8f);
    EXPECT_EQ(fill.fillAmount(), 0.8f);
    // Out of range on purpose: the value is clamped to 1, and the listener receives the clamped 1
    // rather than 7.
    slider.setValue(7);
    EXPECT_EQ(slider.value(), 1.0f);
    slider.interactable = false;
    clickAt({200, 520});
    EXPECT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The pressed look follows a held pointer: on from the frame the press lands, off on lift or
// as soon as the pointer leaves the button, and the button's scale comes back exactly.
class HeldButton : public PointerModel {
  public:
    // These three depend on each other in this order: the button needs its canvas, and b is looked
    // up on the finished button.
    SceneObject& root = canvas();
    SceneObject& face = button(root, "Face", {100, 100}, {200, 200});
    Button& b = *face.get<Button>();

    // Takes the Input method as an argument, since pointer down and pointer move share one
    // signature. Lifting needs no position and has its own helper.
    void send(void (Input::*what)(long, Vec2), Vec2 at, long pointer = 1) {
        (engine.input().*what)(pointer, at);
        step();
    }
    void lift(long pointer = 1) {
        engine.input().pointerUp(pointer);
        step();
    }
    bool looksPressed() const {
        // Comparing the tint with the plain colour works only while the colour multiplier is 1.
        return b.held() && b.tint() == b.colors.pressed && face.localScale().x < 1;
    }
    bool looksAtRest() const {
        // The scale is compared exactly, so a release has to restore the saved scale and not one
        // that is merely close.
        return !b.held() && b.tint() == b.colors.normal && face.localScale() == Vec3{1, 1, 1};
    }
};

TEST_F(HeldButton, PressShowsThePressedLookUntilTheLiftAndFiresNothing) {
    step();
    send(&Input::pointerDown, {200, 200});
    EXPECT_TRUE(looksPressed());
    EXPECT_FLOAT_EQ(face.localScale().x, Button::kHeldScale);
    // The button covers 100 to 300 on both axes, so this move stays inside it.
    send(&Input::pointerMove, {220, 180});  // still on the button
    EXPECT_TRUE(looksPressed());
    step(30);
    EXPECT_TRUE(looksPressed());
    lift();
    EXPECT_TRUE(looksAtRest());
    EXPECT_TRUE(clicked.empty());  // the window's release logic clicks, not the press
}

TEST_F(HeldButton, DragOffReleasesAndComingBackDoesNotPressAgain) {
    step();
    send(&Input::pointerDown, {200, 200});
    // At x 400 the pointer is past the right edge at 300, which must end the hold at once, without
    // waiting for the lift.
    send(&Input::pointerMove, {400, 200});
    EXPECT_TRUE(looksAtRest());
    // The pointer is still down, but only a new press may hold the button again.
    send(&Input::pointerMove, {200, 200});
    EXPECT_TRUE(looksAtRest());
    lift();
    EXPECT_TRUE(looksAtRest());
}

TEST_F(HeldButton, PressBesideTheButtonOrOnADisabledOneHoldsNothing) {
    step();
    send(&Input::pointerDown, {500, 500});
    EXPECT_TRUE(looksAtRest());
    lift();
    b.interactable = false;
    send(&Input::pointerDown, {200, 200});
    // Checks the hold and the scale separately, because a disabled button has its own tint and
    // looksAtRest expects the normal one.
    EXPECT_FALSE(b.held());
    EXPECT_EQ(face.localScale(), (Vec3{1, 1, 1}));
}

// Presses are kept per pointer id: lifting pointer 1 must release its own button and leave pointer
// 2 holding the other.
TEST_F(HeldButton, TwoFingersEachHoldTheirOwnButton) {
    SceneObject& other = button(root, "Other", {400, 100}, {200, 200});
    step();
    send(&Input::pointerDown, {200, 200}, 1);
    send(&Input::pointerDown, {500, 200}, 2);
    EXPECT_TRUE(b.held());
    EXPECT_TRUE(other.get<Button>()->held());
    lift(1);
    EXPECT_FALSE(b.held());
    EXPECT_TRUE(other.get<Button>()->held());
    EXPECT_EQ(engine.presses().held(2), other.get<Button>());
}

// A hidden button never sees the lift as a visible one would, so hiding must itself end the hold.
// Otherwise the button would come back still shrunk.
TEST_F(HeldButton, HidingTheButtonWhileHeldPutsItsScaleBack) {
    step();
    send(&Input::pointerDown, {200, 200});
    face.setActive(false);
    step();
    EXPECT_EQ(face.localScale(), (Vec3{1, 1, 1}));
    lift();
    face.setActive(true);
    step();
    EXPECT_TRUE(looksAtRest());
}

// The release may undo only the scale the press itself set. Here something else has changed it
// since, and restoring the old scale would overwrite that newer value.
TEST_F(HeldButton, ScaleChangedByAPopWhileHeldIsLeftAsThePopSetIt) {
    step();
    send(&Input::pointerDown, {200, 200});
    face.setLocalScale({1.2f, 1.2f, 1});
    lift();
    EXPECT_EQ(face.localScale(), (Vec3{1.2f, 1.2f, 1}));
}

}  // namespace
}  // namespace engine
