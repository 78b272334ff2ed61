// The UI tree as the window shows it: each test builds a small scene, draws one frame and reads
// the pixels back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/engine/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SpritePainter.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kRed = Color::hex(0xE02020);
constexpr Color kGreen = Color::hex(0x20C040);
constexpr Color kYellow = Color::hex(0xFFD020);
// This is rgb(32, 32, 64), which a canvas pixel that nothing was drawn on must match exactly.
const Rgb kBack = rgbOf(SdlSceneTest::kBackground);

// White by default, so that an image's own colour passes through the sprite unchanged. Tests that
// want the sprite's colour pass it here and leave the image white.
engine::SpriteRef solidSprite(int w, int h, Color c = {1, 1, 1, 1}) {
    engine::SpritePainter p(w, h);
    p.fill(engine::Paint::solid(c));
    return p.finish("solid");
}

using DrawTest = SdlSceneTest;

// The parameter says whether the image gets a sprite: both ways of drawing must cover the same
// pixels.
class ImageDrawTest : public SdlSceneTest, public ::testing::WithParamInterface<bool> {};

// The image spans 200 to 400 across and 1350 to 1450 up. The inner probes lie 6 units, or 3
// pixels, inside an edge and the outer ones 10 or 12 units beyond it, so rounding at the edge
// itself does not matter but a shift of several pixels fails.
TEST_P(ImageDrawTest, ImageHasItsColourInsideItsRectangleAndTheBackgroundOutside) {
    engine::Image& img = image(*canvas, {300, 1400}, {200, 100}, kRed);
    if (GetParam()) img.sprite = solidSprite(64, 32);
    drawFrame();
    EXPECT_TRUE(looksLike(at({300, 1400}), rgbOf(kRed), 3));
    // Just inside each edge, then just outside.
    EXPECT_TRUE(looksLike(at({206, 1400}), rgbOf(kRed), 3));
    EXPECT_TRUE(looksLike(at({394, 1400}), rgbOf(kRed), 3));
    EXPECT_TRUE(looksLike(at({300, 1444}), rgbOf(kRed), 3));
    EXPECT_TRUE(looksLike(at({300, 1356}), rgbOf(kRed), 3));
    for (Vec2 p : {Vec2{190, 1400}, Vec2{410, 1400}, Vec2{300, 1462}, Vec2{300, 1338}}) {
        EXPECT_EQ(at(p), kBack) << p.x << ", " << p.y;
    }
}
INSTANTIATE_TEST_SUITE_P(PlainAndSprite, ImageDrawTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sprite" : "Plain"; });

// The red square spans 200 to 400 and the green one 300 to 500, so 350 lies in both and must be
// green. The yellow one spans 750 to 850 inside the other canvas's 700 to 900: creation order
// alone would hide it, so yellow at 800 proves that sortOrder 5 goes over 1, and red at 880 that
// the lower canvas is drawn too.
TEST_F(DrawTest, LaterSiblingsAndHigherSortedCanvasesDrawOnTop) {
    image(*canvas, {300, 1400}, {200, 200}, kRed);
    image(*canvas, {400, 1400}, {200, 200}, kGreen);  // overlaps the right half of the red
    engine::SceneObject& top = scene().create({.name = "Overlay"});
    top.add<engine::Canvas>().sortOrder = 5;
    image(top, {800, 400}, {100, 100}, kYellow);
    // Created after the overlay but sorted under it.
    engine::SceneObject& under = scene().create({.name = "Under"});
    under.add<engine::Canvas>().sortOrder = 1;
    image(under, {800, 400}, {200, 200}, kRed);
    drawFrame();
    EXPECT_TRUE(looksLike(at({250, 1400}), rgbOf(kRed), 3));
    EXPECT_TRUE(looksLike(at({350, 1400}), rgbOf(kGreen), 3));
    EXPECT_TRUE(looksLike(at({800, 400}), rgbOf(kYellow), 3));
    EXPECT_TRUE(looksLike(at({880, 400}), rgbOf(kRed), 3));
}

struct GroupAlphaCase {
    const char* name;
    float alpha;
};
// GoogleTest finds this by the argument's type and prints the case's name in its messages in place
// of the struct's raw bytes.
inline void PrintTo(const GroupAlphaCase& c, std::ostream* os) {
    *os << c.name;
}

class GroupAlphaTest : public SdlSceneTest, public ::testing::WithParamInterface<GroupAlphaCase> {};

// The group spans 240 to 840 across and 660 to 1260 up, which puts its two children's centres at
// (390, 960) and (690, 960), the points probed below.
TEST_P(GroupAlphaTest, CanvasGroupAlphaMultipliesIntoItsWholeSubtree) {
    const float alpha = GetParam().alpha;
    engine::SceneObject& group = node(*canvas, {540, 960}, {600, 600}, "Group");
    group.add<engine::CanvasGroup>().alpha = alpha;
    engine::Image& child = image(group, {150, 300}, {200, 200}, kGreen);
    // It covers 295 to 345 across and 865 to 915 up, clear of the probe at (390, 960): where two
    // half-clear layers overlap there is more green than the formula below gives.
    image(child.object(), {30, 30}, {50, 50}, kGreen);  // a grandchild, in the child's corner
    image(group, {450, 300}, {200, 200}, kGreen);
    drawFrame();
    // Blends from the background towards the colour by alpha. For the green channel at one half
    // that is 32 + (192 - 32) × 0.5 = 112; red and blue are equal in both colours and stay at 32
    // and 64.
    auto expected = [&](Color c) {
        return Rgb{static_cast<int>(std::lround(kBack.r + (c.r * 255 - kBack.r) * alpha)),
                   static_cast<int>(std::lround(kBack.g + (c.g * 255 - kBack.g) * alpha)),
                   static_cast<int>(std::lround(kBack.b + (c.b * 255 - kBack.b) * alpha))};
    };
    EXPECT_TRUE(looksLike(at({390, 960}), expected(kGreen), 4));
    EXPECT_TRUE(looksLike(at({690, 960}), expected(kGreen), 4));
    // This takes in the grandchild as well: at zero, each of the group's 300 × 300 pixels (600
    // units at half a pixel) must be exactly the background.
    if (alpha == 0) {
        EXPECT_EQ(countNear({240, 660, 600, 600}, kBack, 0), 300 * 300);
    }
}
INSTANTIATE_TEST_SUITE_P(Alphas, GroupAlphaTest,
                         ::testing::Values(GroupAlphaCase{"Zero", 0}, GroupAlphaCase{"Half", 0.5f},
                                           GroupAlphaCase{"Full", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both groups cover the same square, so the white image in the inner one is seen at 0.5 × 0.5 =
// 0.25.
TEST_F(DrawTest, NestedCanvasGroupsMultiplyTheirAlphas) {
    engine::SceneObject& outer = node(*canvas, {540, 960}, {400, 400}, "Outer");
    outer.add<engine::CanvasGroup>().alpha = 0.5f;
    engine::SceneObject& inner = node(outer, {200, 200}, {400, 400}, "Inner");
    inner.add<engine::CanvasGroup>().alpha = 0.5f;
    image(inner, {200, 200}, {200, 200}, Color{1, 1, 1, 1});
    drawFrame();
    // Whole-number division drops the fraction: 32 + 223 / 4 gives 87 and 64 + 191 / 4 gives 111,
    // each less than one step under the exact value, which the tolerance of 4 absorbs.
    const Rgb quarter{kBack.r + (255 - kBack.r) / 4, kBack.g + (255 - kBack.g) / 4,
                      kBack.b + (255 - kBack.b) / 4};
    EXPECT_TRUE(looksLike(at({540, 960}), quarter, 4));
}

// The green child sits at the centre of the red square, so the one probe at (300, 1400) would
// catch either of them. The second image stays active as an object and has just its graphic
// switched off.
TEST_F(DrawTest, HiddenObjectsAndSwitchedOffGraphicsAreNotDrawn) {
    engine::Image& hidden = image(*canvas, {300, 1400}, {200, 200}, kRed);
    image(hidden.object(), {100, 100}, {100, 100}, kGreen);  // its child goes with it
    hidden.object().setActive(false);
    engine::Image& off = image(*canvas, {700, 1400}, {200, 200}, kRed);
    off.setEnabled(false);
    drawFrame();
    EXPECT_EQ(at({300, 1400}), kBack);
    EXPECT_EQ(at({700, 1400}), kBack);
}

// The picture shifts by the camera's position negated: (300, 1400) becomes (300 - 200, 1400 + 300)
// = (100, 1700). The move is larger than the 100-unit square, so the old place must be bare.
TEST_F(DrawTest, TheMainCameraMovesThePictureTheOtherWay) {
    image(*canvas, {300, 1400}, {100, 100}, kRed);
    engine::SceneObject& camera = engine->scene().create(
        {.name = "Main Camera", .tag = std::string(engine::Camera::kMainCameraTag)});
    camera.add<engine::Camera>();
    camera.setPosition({200, -300, 0});  // right and down: the picture goes left and up
    drawFrame();
    EXPECT_TRUE(looksLike(at({100, 1700}), rgbOf(kRed), 3));
    EXPECT_EQ(at({300, 1400}), kBack);
}

struct FillCase {
    const char* name;
    engine::FillMethod method;
    bool fromEnd;
    Vec2 filled, empty;  // points inside the 400 × 400 image at (540, 960), in canvas units
};
inline void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FillTest : public SdlSceneTest,
                 public ::testing::WithParamInterface<std::tuple<FillCase, bool>> {};

// The two probes show which half is filled and the count shows how much, so a fill from the wrong
// end and a fill of the wrong size both fail.
TEST_P(FillTest, FilledImageAtHalfShowsOnlyItsFilledHalf) {
    const auto& [c, withSprite] = GetParam();
    engine::Image& img = image(*canvas, {540, 960}, {400, 400}, kYellow);
    if (withSprite) img.sprite = solidSprite(40, 40);
    img.filled = true;
    img.fillMethod = c.method;
    img.fillFromEnd = c.fromEnd;
    img.setFillAmount(0.5f);
    drawFrame();
    EXPECT_TRUE(looksLike(at(c.filled), rgbOf(kYellow), 3));
    EXPECT_EQ(at(c.empty), kBack);
    // Half the rectangle, give or take its cut edge.
    const int shown = countNear({340, 760, 400, 400}, rgbOf(kYellow), 3);
    // The image is 200 × 200 pixels, so half of it is 20000. The allowance of 400 is a strip two
    // pixels wide along a straight 200-pixel cut.
    EXPECT_NEAR(shown, 200 * 200 / 2, 200 * 2);
}

// The square spans 340 to 740 across and 760 to 1160 up. Half a turn from 12 o'clock ends at 6, so
// the radial fills split it down the line x = 540: clockwise takes the right side, and fillFromEnd
// the left.
const FillCase kFills[] = {
    {"HorizontalFromTheLeft", engine::FillMethod::Horizontal, false, {440, 960}, {640, 960}},
    {"HorizontalFromTheRight", engine::FillMethod::Horizontal, true, {640, 960}, {440, 960}},
    {"VerticalFromTheBottom", engine::FillMethod::Vertical, false, {540, 860}, {540, 1060}},
    {"VerticalFromTheTop", engine::FillMethod::Vertical, true, {540, 1060}, {540, 860}},
    {"RadialClockwiseFromTheTop", engine::FillMethod::Radial360, false, {640, 1060}, {440, 1060}},
    {"RadialCounterClockwise", engine::FillMethod::Radial360, true, {440, 860}, {640, 860}},
};
// Six fills, each with and without a sprite, make twelve tests. GoogleTest needs names that are
// unique and free of spaces and punctuation, hence joined words such as
// HorizontalFromTheLeftSprite.
INSTANTIATE_TEST_SUITE_P(Methods, FillTest,
                         ::testing::Combine(::testing::ValuesIn(kFills), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Sprite" : "Plain");
                         });

// An amount of 0.3 is 0.3 × 360 = 108 degrees clockwise from the top. Seen from the centre the
// probes lie at about 23, 101, 148 and 324 degrees, so the first two are filled and the last two
// bare.
TEST_F(DrawTest, RadialFillFollowsTheAmountAroundTheClock) {
    engine::Image& img = image(*canvas, {540, 960}, {400, 400}, kYellow);
    img.filled = true;
    img.fillMethod = engine::FillMethod::Radial360;
    img.setFillAmount(0.3f);  // from 12 o'clock to a little past 3
    drawFrame();
    EXPECT_TRUE(looksLike(at({600, 1100}), rgbOf(kYellow), 3));  // about 1 o'clock
    EXPECT_TRUE(looksLike(at({700, 930}), rgbOf(kYellow), 3));   // just below 3 o'clock
    EXPECT_EQ(at({640, 800}), kBack);                            // about 5 o'clock
    EXPECT_EQ(at({440, 1100}), kBack);                           // about 11 o'clock
}

// Both counts are exact: a zero fill may leave no sliver, and a full turn must cover all 100 × 100
// pixels with no seam at 12 o'clock, where the sweep starts and ends.
TEST_F(DrawTest, EmptyFillDrawsNothingAndFullFillTheWholeImage) {
    engine::Image& none = image(*canvas, {300, 960}, {200, 200}, kYellow);
    none.filled = true;
    none.setFillAmount(0);
    engine::Image& full = image(*canvas, {700, 960}, {200, 200}, kYellow);
    full.filled = true;
    full.fillMethod = engine::FillMethod::Radial360;
    full.setFillAmount(1);
    drawFrame();
    EXPECT_EQ(countNear({200, 860, 200, 200}, rgbOf(kYellow), 3), 0);
    EXPECT_EQ(countNear({600, 860, 200, 200}, rgbOf(kYellow), 3), 100 * 100);
}

// One false flag, the button's own or its group's, is enough for the disabled look; disabledLook
// holds the look expected.
struct ButtonCase {
    const char* name;
    bool interactable;
    bool groupInteractable;
    bool disabledLook;
};
inline void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonLookTest : public SdlSceneTest, public ::testing::WithParamInterface<ButtonCase> {};

// The face is white so that the pixel shows the state's tint unmixed: 255 for normal, and 0.5 ×
// 255 = 127.5, rounded to 128, for disabled.
TEST_P(ButtonLookTest, ButtonTintsItsGraphicWithItsStateColour) {
    const ButtonCase& c = GetParam();
    // The group covers the whole canvas, so the face's centre is (540, 960) in both.
    engine::SceneObject& group = node(*canvas, {540, 960}, {1080, 1920}, "Group");
    group.add<engine::CanvasGroup>().interactable = c.groupInteractable;
    engine::Image& face = image(group, {540, 960}, {300, 150}, Color{1, 1, 1, 1});
    auto& button = face.object().add<engine::Button>();
    button.interactable = c.interactable;
    button.colors.normal = Color{1, 1, 1, 1};
    button.colors.disabled = Color{0.5f, 0.5f, 0.5f, 1};
    drawFrame();
    EXPECT_TRUE(
        looksLike(at({540, 960}), c.disabledLook ? Rgb{128, 128, 128} : Rgb{255, 255, 255}, 3));
}
INSTANTIATE_TEST_SUITE_P(States, ButtonLookTest,
                         ::testing::Values(ButtonCase{"Interactable", true, true, false},
                                           ButtonCase{"NotInteractable", false, true, true},
                                           ButtonCase{"InAGroupThatForbidsInteraction", true, false,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, PressedButtonShowsItsPressedColourForItsFadeTime) {
    engine::Image& face = image(*canvas, {540, 960}, {300, 150}, Color{1, 1, 1, 1});
    auto& button = face.object().add<engine::Button>();
    button.colors.pressed = Color{0.25f, 0.25f, 0.25f, 1};
    button.colors.fadeDuration_s = 0.1f;
    drawFrame();
    button.click();
    drawFrame();
    // 0.25 × 255 = 63.75, so 64. The frame after the click must already show the full pressed tint
    // and not a step on the way to it.
    EXPECT_TRUE(looksLike(at({540, 960}), (Rgb{64, 64, 64}), 3));
    // A frame steps 1/60 s, so ten take about 0.167 s, well past the fade time of 0.1 s.
    for (int i = 0; i < 10; ++i)
        drawFrame();
    EXPECT_TRUE(looksLike(at({540, 960}), (Rgb{255, 255, 255}), 3));
}

struct AlignCase {
    const char* name;
    engine::TextAlign align;
    engine::Rect inked, blank;  // parts of the label's 800 × 200 rectangle at (540, 960)
};
inline void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelDrawTest : public SdlSceneTest, public ::testing::WithParamInterface<AlignCase> {};

// The ink is checked against a floor and not an exact count, as the number of pixels depends on
// the font's shapes. Yellow is counted with the helper's wide tolerance of 40 because the smoothed
// edges of letters mix with the background.
TEST_P(LabelDrawTest, LabelDrawsPixelsOfItsColourInsideItsRectangleOnly) {
    const AlignCase& c = GetParam();
    engine::Label& l = label(*canvas, "BINGO", {540, 960}, {800, 200}, kYellow, 100);
    l.align = c.align;
    drawFrame();
    EXPECT_GT(countNear(c.inked, rgbOf(kYellow)), 500);
    EXPECT_EQ(countNear(c.blank, rgbOf(kYellow)), 0);
    // Nothing of it outside its rectangle: above, below, left and right of it.
    EXPECT_EQ(countNear({140, 1060, 800, 200}, rgbOf(kYellow)), 0);
    EXPECT_EQ(countNear({140, 660, 800, 200}, rgbOf(kYellow)), 0);
    // The label spans 140 to 940, so these two strips reach from its sides to the canvas's edges
    // at 0 and 1080.
    EXPECT_EQ(countNear({0, 860, 140, 200}, rgbOf(kYellow)), 0);
    EXPECT_EQ(countNear({940, 860, 140, 200}, rgbOf(kYellow)), 0);
}
// The label covers 140 to 940 across and 860 to 1060 up. Each blank part lies where text with that
// alignment must not reach: for Top, ink is sought from 990 to 1060 and none is allowed from 860
// to 900.
INSTANTIATE_TEST_SUITE_P(
    Alignments, LabelDrawTest,
    ::testing::Values(
        AlignCase{"Centre", engine::TextAlign::Center, {340, 860, 400, 200}, {140, 860, 120, 200}},
        AlignCase{"Left", engine::TextAlign::Left, {140, 860, 300, 200}, {760, 860, 180, 200}},
        AlignCase{"Right", engine::TextAlign::Right, {640, 860, 300, 200}, {140, 860, 180, 200}},
        AlignCase{"Top", engine::TextAlign::Top, {140, 990, 800, 70}, {140, 860, 800, 40}},
        AlignCase{"Bottom", engine::TextAlign::Bottom, {140, 860, 800, 70}, {140, 1020, 800, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, EmptyLabelDrawsNothing) {
    label(*canvas, "", {540, 960}, {800, 200}, kYellow);
    drawFrame();
    EXPECT_EQ(countNear({140, 860, 800, 200}, rgbOf(kYellow)), 0);
}

TEST_F(DrawTest, UnchangedLabelsDrawNoTextAndMakeNoTexturesFrameAfterFrame) {
    engine::Label& clock = label(*canvas, "01:42", {540, 1400}, {400, 120}, kYellow);
    for (int i = 0; i < 20; ++i) {
        // Twenty different strings, 0 to 19, so that no two labels can share a picture; with the
        // clock they make the 21 expected below.
        label(*canvas, std::to_string(i), {100 + 40.0f * i, 600}, {60, 60}, kYellow, 30);
    }
    drawFrame();
    // A reference, so later reads see the live counts, while the numbers on the next line are
    // copies from the first frame to compare with.
    const engine::SdlTextCache& text = app->ui().text();
    const long textures = app->ui().texturesCreated(), rendered = text.picturesRendered();
    EXPECT_EQ(rendered, 21);
    EXPECT_EQ(text.atlas().pages(), 1);  // all 21 pictures in one texture
    for (int i = 0; i < 5; ++i)
        drawFrame();
    EXPECT_EQ(text.picturesRendered(), rendered);
    EXPECT_EQ(app->ui().texturesCreated(), textures);

    // A changed text is drawn once, into the atlas: still no new texture.
    clock.setText("01:41");
    drawFrame();
    EXPECT_EQ(text.picturesRendered(), rendered + 1);
    EXPECT_EQ(app->ui().texturesCreated(), textures);
    // A text shown a moment ago is still at hand.
    clock.setText("01:42");
    drawFrame();
    // Still one above the first frame's count: the picture of 01:42 was kept while 01:41 was on
    // show.
    EXPECT_EQ(text.picturesRendered(), rendered + 1);
}

// A screen's texts stay at hand for a moment after it goes; when the next screen's would need a
// new page for them, those no label showed last frame give way instead.
TEST_F(DrawTest, TextsNoLabelShowsGiveWayBeforeTheAtlasOpensAPage) {
    // The same forty labels serve each screen. They start empty and get their text from show.
    std::vector<engine::Label*> labels;
    for (int i = 0; i < 40; ++i)
        labels.push_back(&label(*canvas, "", {540, 40.0f + 45 * i}, {1080, 45}, kYellow, 180));
    // The screen's letter and the row number make each text different, such as A-0-WWWW, so a
    // screen needs forty pictures and shares none with another.
    auto show = [&](const std::string& screen) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            labels[i]->setText(screen + "-" + std::to_string(i) + "-WWWW");
        drawFrame();
    };
    show("A");
    // If one screen did not fit in a page by itself, the check after the next screen would say
    // nothing about places being given up.
    ASSERT_EQ(app->ui().text().atlas().pages(), 1);
    // One frame with the canvas off makes the texts of A ones that no label showed last frame,
    // which is what lets them give way to B.
    canvas->setActive(false);
    drawFrame();
    canvas->setActive(true);
    show("B");
    EXPECT_EQ(app->ui().text().atlas().pages(), 1);
    // The texts of a screen being shown are never the ones to go.
    show("C");
    show("B");
    // No page count is asked for here, since no empty frame came between these screens; the text
    // just has to be there.
    EXPECT_GT(countNear({0, 0, 1080, 1920}, rgbOf(kYellow)), 5000);
}

TEST_F(DrawTest, LabelsSharingAnAtlasPageEachShowOnlyTheirOwnText) {
    // Two short texts side by side in the atlas; at four times their size each must stay clean.
    engine::Label& left = label(*canvas, "I", {300, 960}, {400, 600}, kYellow, 40);
    engine::Label& right = label(*canvas, "I", {780, 960}, {400, 600}, kGreen, 40);
    right.bold = false;  // another picture, placed next to the first
    // Stretching makes the filter sample past a picture's edge, where a neighbour placed too close
    // in the atlas would show as stray ink.
    left.object().setLocalScale({4, 4, 1});
    right.object().setLocalScale({4, 4, 1});
    drawFrame();
    EXPECT_EQ(app->ui().text().atlas().pages(), 1);
    EXPECT_GT(countNear({100, 660, 400, 600}, rgbOf(kYellow)), 300);
    EXPECT_GT(countNear({580, 660, 400, 600}, rgbOf(kGreen)), 300);
    // Yellow on the whole canvas less yellow in the left label's box: ink of that colour anywhere
    // else would make this more than zero.
    EXPECT_EQ(countNear({0, 0, 1080, 1920}, rgbOf(kYellow)) -
                  countNear({100, 660, 400, 600}, rgbOf(kYellow)),
              0);
}

TEST_F(DrawTest, TextTooLargeForTheAtlasGetsATextureOfItsOwn) {
    label(*canvas, "small", {540, 1600}, {400, 100}, kGreen, 40);
    drawFrame();
    // Taken after a small text has opened the atlas page, so that the one texture added below is
    // the long text's own.
    const long textures = app->ui().texturesCreated();
    // Wider than the atlas takes: about 3500 units of text, 1750 pixels here.
    label(*canvas, "BINGO BINGO BINGO BINGO BINGO BINGO", {540, 960}, {3600, 200}, kYellow, 150);
    drawFrame();
    EXPECT_EQ(app->ui().texturesCreated(), textures + 1);
    // The label spans -1260 to 2340, past both sides of the canvas, so ink is counted across the
    // part that shows.
    EXPECT_GT(countNear({0, 860, 1080, 200}, rgbOf(kYellow)), 2000);
}

TEST_F(DrawTest, WrappedLabelBreaksItsLinesWithinItsWidth) {
    engine::Label& l =
        label(*canvas, "MARK THE CALLED NUMBERS", {540, 960}, {440, 600}, kYellow, 60);
    l.wrap = true;
    drawFrame();
    EXPECT_GT(countNear({320, 660, 440, 600}, rgbOf(kYellow)), 1000);
    // The label spans 320 to 760, and these are the strips on either side of it, where a line that
    // was not broken would spill.
    EXPECT_EQ(countNear({0, 660, 320, 600}, rgbOf(kYellow)), 0);
    EXPECT_EQ(countNear({760, 660, 320, 600}, rgbOf(kYellow)), 0);
    // Several lines: ink both well above and well below the middle.
    EXPECT_GT(countNear({320, 1010, 440, 200}, rgbOf(kYellow)), 100);
    // The two bands leave out 910 to 1010, around the middle at 960, where a single line of size
    // 60 would sit. Ink in both therefore needs more than one line.
    EXPECT_GT(countNear({320, 710, 440, 200}, rgbOf(kYellow)), 100);
}

// Colour is applied when the text's picture is drawn to the window and is no part of the picture,
// so changing it must cost no texture and leave none of the old colour behind.
TEST_F(DrawTest, LabelColourChangesNeedNoNewTexture) {
    engine::Label& l = label(*canvas, "GO!", {540, 960}, {400, 200}, kYellow);
    drawFrame();
    const long before = app->ui().texturesCreated();
    l.color = kGreen;
    drawFrame();
    EXPECT_EQ(app->ui().texturesCreated(), before);
    EXPECT_GT(countNear({340, 860, 400, 200}, rgbOf(kGreen)), 300);
    EXPECT_EQ(countNear({340, 860, 400, 200}, rgbOf(kYellow)), 0);
}

// Each 20-pixel sprite is stretched over 100 window pixels. Near an edge the filter mixes in what
// lies just outside the sprite's place in the page, so without a border of its own edge pixels the
// neighbour's colour could show.
TEST_F(DrawTest, SpritesSharingAPageKeepTheirOwnEdges) {
    // Side by side in the window and, being small, side by side in one atlas page.
    image(*canvas, {400, 960}, {200, 200}, Color{1, 1, 1, 1}).sprite = solidSprite(20, 20, kRed);
    image(*canvas, {680, 960}, {200, 200}, Color{1, 1, 1, 1}).sprite = solidSprite(20, 20, kGreen);
    drawFrame();
    EXPECT_EQ(app->ui().sprites().pages(), 1);
    // Scaled up five times, each edge still shows only its own colour.
    for (Vec2 p : {Vec2{302, 960}, Vec2{497, 960}, Vec2{400, 1057}, Vec2{400, 863}}) {
        EXPECT_TRUE(looksLike(at(p), rgbOf(kRed), 3)) << p.x << ", " << p.y;
    }
    // The green square spans 580 to 780, so these probes are 3 units, about a pixel and a half,
    // inside its left and right edges.
    for (Vec2 p : {Vec2{583, 960}, Vec2{777, 960}}) {
        EXPECT_TRUE(looksLike(at(p), rgbOf(kGreen), 3)) << p.x << ", " << p.y;
    }
}

// A sprite without clear pixels could be copied with no blending, but that holds only while the
// image's own alpha is 1. The first image is that case and the second is not.
TEST_F(DrawTest, OpaqueSpriteAtPartAlphaStillBlendsWithWhatIsUnder) {
    engine::Image& covering = image(*canvas, {300, 960}, {200, 200}, Color{1, 1, 1, 1});
    covering.sprite = solidSprite(10, 10, kRed);
    engine::Image& faded = image(*canvas, {700, 960}, {200, 200}, Color{1, 1, 1, 0.5f});
    faded.sprite = solidSprite(10, 10, kRed);
    drawFrame();
    EXPECT_TRUE(looksLike(at({300, 960}), rgbOf(kRed)));
    const Rgb red = rgbOf(kRed);
    // Halfway between (224, 32, 32) and (32, 32, 64) is (128, 32, 48); a plain copy would leave
    // red at 224.
    const Rgb half{(red.r + kBack.r) / 2, (red.g + kBack.g) / 2, (red.b + kBack.b) / 2};
    EXPECT_TRUE(looksLike(at({700, 960}), half, 4));
}

// The first keeps its default colour, which must leave the texture's green as it is. The second
// has no texture, so its rectangle is filled with its own colour.
TEST_F(DrawTest, RawImageShowsItsTextureOrAPlainRectangle) {
    auto& raw = node(*canvas, {300, 960}, {200, 200}).add<engine::RawImage>();
    raw.texture = solidSprite(8, 8, kGreen);
    auto& plain = node(*canvas, {700, 960}, {200, 200}).add<engine::RawImage>();
    plain.color = kRed;
    drawFrame();
    EXPECT_TRUE(looksLike(at({300, 960}), rgbOf(kGreen), 3));
    EXPECT_TRUE(looksLike(at({700, 960}), rgbOf(kRed), 3));
}

TEST_F(DrawTest, SpriteRepaintedInPlaceShowsItsNewPixels) {
    // Sprites are handed out as pointers to const, so the cast is needed to change one in use. The
    // image shares this very sprite and sees the change.
    auto sprite = std::const_pointer_cast<engine::Sprite>(solidSprite(16, 16, kRed));
    sprite->pixels = engine::paintSprite(*sprite).pixels;  // a picture whose pixels a tool changes
    image(*canvas, {540, 960}, {200, 200}, Color{1, 1, 1, 1}).sprite = sprite;
    drawFrame();
    const long textures = app->ui().texturesCreated();
    const uint32_t green = 0xFF40C020;  // bytes R 0x20, G 0xC0, B 0x40, A 0xFF
    std::fill(sprite->pixels.begin(), sprite->pixels.end(), green);
    // The version tells the texture cache that the pixels changed; without this step the old
    // upload would go on being drawn.
    ++sprite->version;
    drawFrame();
    EXPECT_TRUE(looksLike(at({540, 960}), rgbOf(kGreen), 3));
    // The new pixels go into the place the sprite already has, so no texture may be added.
    EXPECT_EQ(app->ui().texturesCreated(), textures);
}

// A window wider than the canvas's shape: the canvas keeps its shape, centred between bars.
class WideWindowTest : public SdlSceneTest {
  protected:
    // SetUp calls this after construction, so the override is in force when the window is made.
    engine::WindowConfig window() const override { return {.width = 900, .height = 960}; }
};

// The scale is the smaller of 900 / 1080 and 960 / 1920, so 0.5. The canvas is then 540 pixels
// wide and runs from (900 - 540) / 2 = 180 to 720.
TEST_F(WideWindowTest, CanvasIsLetterboxedBetweenBarsThatStayClear) {
    // It reaches from -960 to 2040, which is pixels -300 to 1200, so it would paint over both bars
    // if it were not cut off at the canvas.
    image(*canvas, {540, 960}, {3000, 400}, kRed);  // wider than the canvas
    drawFrame();
    const engine::Letterbox box = app->window().letterbox();
    EXPECT_FLOAT_EQ(box.scale, 0.5f);
    EXPECT_FLOAT_EQ(box.offset.x, 180);
    EXPECT_TRUE(looksLike(pixel(450, 480), rgbOf(kRed), 3));
    // Five pixels inside the canvas's left edge at 180. The probes at 175 and 725 below are five
    // pixels outside its two edges, on the same row as the red.
    EXPECT_TRUE(looksLike(pixel(185, 480), rgbOf(kRed), 3));
    // The red covers rows 380 to 580, so row 100 shows the bare canvas.
    EXPECT_TRUE(looksLike(pixel(450, 100), kBack, 0));
    const Rgb bars{7, 7, 13};
    EXPECT_EQ(pixel(10, 480), bars);
    EXPECT_EQ(pixel(175, 480), bars);
    EXPECT_EQ(pixel(725, 480), bars);
}

}  // namespace
