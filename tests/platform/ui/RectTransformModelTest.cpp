/*
 * Checks how anchors, pivot, position and size turn into a rectangle in the world, and how the
 * values read back. Each test builds rectangles under a canvas of 1080 × 1920 whose origin is the
 * bottom left, with y upwards. No test runs a frame, so a rectangle must be right as soon as it is
 * read after a change.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/ui/Canvas.h"
#include "support/EngineFixture.h"

namespace engine {

// Found by argument lookup, so failures print the rectangle; kept to this file.
static void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}

namespace {

class RectTransformModel : public EngineTest {
  public:
    SceneObject& canvas = makeCanvas();

    SceneObject& makeCanvas() {
        SceneObject& o = scene().create({.name = "Canvas"});
        o.add<Canvas>();
        return o;
    }
    RectTransform& rectUnder(SceneObject& parent, const char* name) {
        return scene().create({.name = name, .parent = &parent}).add<RectTransform>();
    }
};

TEST_F(RectTransformModel, CanvasCoversTheReferenceResolutionFromTheBottomLeft) {
    EXPECT_EQ(canvas.get<RectTransform>()->worldRect(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(RectTransformModel, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    const struct {
        const char* what;
        std::function<void(RectTransform&)> set;
        Rect world;
    } cases[] = {
        {"defaults: centred, 100 square", [](RectTransform&) {}, {490, 910, 100, 100}},
        {"fixed size hung from the top-left corner",
         [](RectTransform& r) {
             // The anchor is (0, 1920), so the pivot lands on (20, 1890). As the pivot is the
             // top-left corner, the bottom edge is 1890 - 100 = 1790.
             r.place({0, 1}, {20, -30}, {200, 100}, {0, 1});
         },
         {20, 1790, 200, 100}},
        {"centre pivot at the bottom-right corner",
         [](RectTransform& r) {
             // Without a pivot argument the centre is used: (1080 - 100, 0 + 50) is (980, 50), and
             // half the size less gives (880, 0).
             r.place({1, 0}, {-100, 50}, {200, 100});
         },
         {880, 0, 200, 100}},
        {"stretched with insets",
         [](RectTransform& r) { r.stretch(10, 20, 30, 40); },
         {10, 20, 1040, 1860}},
        {"a band across the top",
         [](RectTransform& r) {
             // The anchors span the full width and no height, so sizeDelta adds to 1080 and to 0,
             // giving 980 × 200. The pivot is at (540, 1870), hence left 540 - 490 = 50 and bottom
             // 1870 - 200 = 1670.
             r.anchorMin = {0, 1};
             r.anchorMax = {1, 1};
             r.pivot = {0.5f, 1};
             r.sizeDelta = {-100, 200};
             r.setAnchoredPosition({0, -50});
         },
         {50, 1670, 980, 200}},
        {"scaled about its pivot",
         [](RectTransform& r) {
             // The pivot corner stays at (300, 300) while the size grows to 100 × 2 by 100 × 3.
             r.place({0, 0}, {300, 300}, {100, 100}, {0, 0});
             r.object().setLocalScale({2, 3, 1});
         },
         {300, 300, 200, 300}},
    };
    for (const auto& c : cases) {
        // Each case gets a new rectangle, so nothing set by one case reaches the next.
        RectTransform& r = rectUnder(canvas, c.what);
        c.set(r);
        EXPECT_EQ(r.worldRect(), c.world) << c.what;
    }
}

TEST_F(RectTransformModel, CornerOffsetsReadBackWhatWasSet) {
    RectTransform& r = rectUnder(canvas, "Panel");
    r.stretch(10, 20, 30, 40);
    EXPECT_EQ(r.offsetMin(), (Vec2{10, 20}));
    // Offsets are measured from the anchors towards the upper right, so insets of 30 and 40 from
    // the right and top read back as negative.
    EXPECT_EQ(r.offsetMax(), (Vec2{-30, -40}));
    // An off-centre pivot makes the test fail if setting or reading offsets assumes the centre.
    // The size is the difference of the corners, 60 - (-60) = 120 and 45 - 5 = 40, whatever the
    // pivot.
    r.pivot = {0.25f, 0.75f};
    r.setOffsets({-60, 5}, {60, 45});
    EXPECT_EQ(r.offsetMin(), (Vec2{-60, 5}));
    EXPECT_EQ(r.offsetMax(), (Vec2{60, 45}));
    EXPECT_EQ(r.sizeDelta, (Vec2{120, 40}));
}

// The panel is centred on (500, 500), so its top-right corner is (700, 650). Less 10 and the
// button's 50 that gives (640, 590). At 600 × 400 the corner moves to (800, 700), and the child
// follows by the same (100, 50).
TEST_F(RectTransformModel, ChildStaysOnItsAnchorWhenItsParentIsResized) {
    RectTransform& panel = rectUnder(canvas, "Panel");
    panel.place({0, 0}, {500, 500}, {400, 300});
    RectTransform& close = rectUnder(panel.object(), "Close");
    close.place({1, 1}, {-10, -10}, {50, 50}, {1, 1});
    EXPECT_EQ(close.worldRect(), (Rect{640, 590, 50, 50}));
    panel.sizeDelta = {600, 400};
    EXPECT_EQ(close.worldRect(), (Rect{740, 640, 50, 50}));
}

TEST_F(RectTransformModel, MovingARectangleInTheWorldMovesItsAnchoredPosition) {
    // What a position tween of a UI element does every step.
    RectTransform& r = rectUnder(canvas, "Ball");
    r.place({0, 0}, {0, 0}, {100, 100});
    r.object().setPosition({300, 400, 0});
    EXPECT_EQ(r.anchoredPosition(), (Vec2{300, 400}));
    EXPECT_EQ(r.worldCenter(), (Vec2{300, 400}));
    // The local position counts from the canvas centre (540, 960), whereas the anchored position
    // counts from the anchor in the corner: 540 - 40 = 500 and 960 + 10 = 970.
    r.object().setLocalPosition({-40, 10, 0});  // relative to the canvas centre
    EXPECT_EQ(r.worldCenter(), (Vec2{500, 970}));
}

}  // namespace
}  // namespace engine
