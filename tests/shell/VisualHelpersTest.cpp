// The gradient background's two pixels, the text gradient's vertex colours and the square
// holder; the window's drawing of both gradients is read back in VisualHelpersWindowTest.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "shell/GradientBackground.h"
#include "shell/UIGradientUtils.h"
#include "shell/UITextGradient.h"
#include "shell/boardder.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using Bytes = std::array<uint8_t, 4>;

// The vertices start white, and the gradient multiplies the colour it finds, so a test reads back
// the gradient's own colour. Four consecutive vertices make one glyph. The y of each is 0, so the
// difference between a glyph's top and bottom comes from a vertex's index within its four, not
// from its position.
std::vector<engine::TextVertex> whiteGlyphs(int glyphs) {
    std::vector<engine::TextVertex> v;
    for (int i = 0; i < glyphs * 4; ++i)
        v.push_back({{static_cast<float>(i), 0}, {255, 255, 255, 255}});
    return v;
}

class VisualHelpersTest : public EngineTest {};

TEST_F(VisualHelpersTest, DefaultGradientIsWhiteBelowBlackAndRecolouringReusesTheTexture) {
    GradientBackground* g = nullptr;
    engine::RawImage* raw = nullptr;
    {
        // The inner block ends the batch before the first check. The image field is assigned
        // inside it, so the component has its RawImage by the time the batch closes.
        engine::Scene::Batch batch(scene());
        engine::SceneObject& o = scene().create({.name = "Backdrop"});
        o.add<engine::RectTransform>();
        raw = &o.add<engine::RawImage>();
        g = &o.add<GradientBackground>();
        g->image = raw;
    }
    ASSERT_TRUE(g->backgroundTexture);
    const engine::Sprite& t = *g->backgroundTexture;
    EXPECT_EQ(t.width, 1);
    EXPECT_EQ(t.height, 2);
    EXPECT_EQ(t.filter, engine::TextureFilter::Bilinear);
    EXPECT_EQ(t.wrap, engine::TextureWrap::Clamp);
    EXPECT_EQ(t.pixels[1], 0xFFFFFFFFu);  // bottom row: white
    EXPECT_EQ(t.pixels[0], 0xFF000000u);  // top row: opaque black
    EXPECT_EQ(raw->texture.get(), &t);

    // The sprite keeps its address when recoloured, so a higher version is the sign that its
    // pixels changed.
    const int version = t.version;
    g->SetColor({1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(g->backgroundTexture.get(), &t);
    // The first colour goes to the bottom pixel and the second to the top one. Alpha sits in the
    // highest byte and red in the lowest, so {1, 0, 0, 1} packs to 0xFF0000FF and {0, 0, 1, 1} to
    // 0xFFFF0000.
    EXPECT_EQ(t.pixels[1], 0xFF0000FFu);
    EXPECT_EQ(t.pixels[0], 0xFFFF0000u);
    EXPECT_GT(t.version, version);
}

TEST(UIGradientUtilsTest, DirectionAndMatrixOfTheUnitRectangle) {
    // The angle is in degrees. The cosine of 90 degrees is not exactly zero in floating point,
    // hence the tolerance.
    const engine::Vec2 d = UIGradientUtils::RotationDir(90);
    EXPECT_NEAR(d.x, 0, 1e-6);
    EXPECT_NEAR(d.y, 1, 1e-6);
    // For the unit rectangle at angle 0 the matrix is the identity with no offset, so (0.25, 0.75)
    // maps to itself.
    const auto m =
        UIGradientUtils::LocalPositionMatrix({0, 0, 1, 1}, UIGradientUtils::RotationDir(0));
    EXPECT_FLOAT_EQ(m.m00, 1);
    EXPECT_FLOAT_EQ(m.m01, 0);
    EXPECT_FLOAT_EQ(m.m02, 0);
    EXPECT_FLOAT_EQ(m.m10, 0);
    EXPECT_FLOAT_EQ(m.m11, 1);
    EXPECT_FLOAT_EQ(m.m12, 0);
    const auto corners = UIGradientUtils::VerticePositions();
    EXPECT_EQ(corners[0].y, 1);  // top left first
    EXPECT_EQ(corners[3].x, 0);  // bottom left last
}

TEST_F(VisualHelpersTest, TextGradientAtZeroRunsFromBlueBelowToRedAbove) {
    auto& g = scene().create({.name = "Text"}).add<UITextGradient>();
    g.m_color1 = {1, 0, 0, 1};
    g.m_color2 = {0, 0, 1, 1};
    auto v = whiteGlyphs(2);
    g.modifyMesh(v);
    // The second glyph runs through the full range again, so the gradient is laid over each glyph
    // and not stretched along the text.
    for (int glyph = 0; glyph < 2; ++glyph) {
        const size_t q = static_cast<size_t>(glyph * 4);
        EXPECT_EQ(v[q].color, (Bytes{255, 0, 0, 255}));      // top left
        EXPECT_EQ(v[q + 1].color, (Bytes{255, 0, 0, 255}));  // top right
        EXPECT_EQ(v[q + 2].color, (Bytes{0, 0, 255, 255}));  // bottom right
        EXPECT_EQ(v[q + 3].color, (Bytes{0, 0, 255, 255}));  // bottom left
    }
}

TEST_F(VisualHelpersTest, TextGradientAt45PutsTheFarColourTopRightAndTheEvenBlendAside) {
    auto& g = scene().create({.name = "Text"}).add<UITextGradient>();
    g.m_color1 = {1, 0, 0, 1};
    g.m_color2 = {0, 0, 1, 1};
    // At t = 1.2 an unclamped blend would give red 1.2 and blue 1 - 1.2 = -0.2, neither of which
    // fits a colour byte.
    g.m_angle = 45;
    auto v = whiteGlyphs(1);
    g.modifyMesh(v);
    EXPECT_EQ(v[1].color, (Bytes{255, 0, 0, 255}));  // top right: t = 1.2 clamped
    EXPECT_EQ(v[3].color, (Bytes{0, 0, 255, 255}));  // bottom left: t clamped to 0
    // The other two corners sit at t = 0.5: 127.5 rounds to the even 128.
    EXPECT_EQ(v[0].color, (Bytes{128, 0, 128, 255}));
    EXPECT_EQ(v[2].color, (Bytes{128, 0, 128, 255}));
}

TEST_F(VisualHelpersTest, TextGradientMultipliesTheTextsOwnColoursAndWhiteKeepsThem) {
    auto& g = scene().create({.name = "Text"}).add<UITextGradient>();
    std::vector<engine::TextVertex> v(4, engine::TextVertex{{0, 0}, {200, 100, 50, 255}});
    g.modifyMesh(v);
    for (const auto& vertex : v)
        EXPECT_EQ(vertex.color, (Bytes{200, 100, 50, 255}));
    // The mesh is changed in place, so the disabled call must leave 200, 100, 50 for the last call
    // to halve to 100, 50, 25. Alpha is multiplied by 1 and stays 255.
    g.m_color1 = g.m_color2 = {0.5f, 0.5f, 0.5f, 1};
    g.setEnabled(false);
    g.modifyMesh(v);
    EXPECT_EQ(v[0].color, (Bytes{200, 100, 50, 255})) << "switched off, it leaves the text alone";
    g.setEnabled(true);
    g.modifyMesh(v);
    EXPECT_EQ(v[0].color, (Bytes{100, 50, 25, 255}));
}

TEST_F(VisualHelpersTest, BoardderHoldsItsElementSquareAtItsStartingHeight) {
    engine::SceneObject& parent = scene().create({.name = "Row"});
    parent.add<engine::RectTransform>().place({0, 0}, {540, 960}, {1080, 400});
    engine::SceneObject& o = scene().create({.name = "Board", .parent = &parent});
    auto& rect = o.add<engine::RectTransform>();
    rect.place({0.5f, 0.5f}, {0, 0}, {300, 200});
    o.add<boardder>();
    step();
    EXPECT_EQ(rect.sizeDelta, (engine::Vec2{200, 200}));
    // Neither new side is 200, so the check shows that the height kept from the start is used, not
    // the current 120.
    rect.sizeDelta = {500, 120};  // a layout changes it
    step();
    EXPECT_EQ(rect.sizeDelta, (engine::Vec2{200, 200}));
}

}  // namespace
}  // namespace game
