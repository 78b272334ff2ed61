/*
 * Checks where column, row and grid layouts place their children, and that they arrange them again
 * after a change. Each test adds one layout group to a shared 400 × 600 container, adds children
 * of given sizes, runs a frame so that the layout takes effect, and compares the results as spots.
 * A spot is the child's world rectangle measured from the top left, which lets the expected
 * numbers read in layout order.
 */
#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Distances from the container's top-left corner, x right and y down, as a layout reads them.
struct Spot {
    float left, top, width, height;
    friend bool operator==(const Spot&, const Spot&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Spot& s) {
        return out << "{" << s.left << ", " << s.top << ", " << s.width << " x " << s.height << "}";
    }
};

class LayoutGroupModel : public EngineTest {
  public:
    // Must be declared before the container: members are initialised in order of declaration, and
    // makeContainer uses the canvas as parent.
    SceneObject& canvas = makeCanvas();
    // 400 × 600, its top-left corner at the canvas's top-left corner.
    SceneObject& container = makeContainer();

    SceneObject& makeCanvas() {
        SceneObject& o = scene().create({.name = "Canvas"});
        o.add<Canvas>();
        return o;
    }
    SceneObject& makeContainer() {
        SceneObject& o = scene().create({.name = "Container", .parent = &canvas});
        // Anchor and pivot are both the top-left corner, so resizing the container later leaves
        // that corner in place and spots still count from it.
        o.add<RectTransform>().place({0, 1}, {0, 0}, {400, 600}, {0, 1});
        return o;
    }
    std::vector<SceneObject*> addChildren(const std::vector<Vec2>& sizes) {
        std::vector<SceneObject*> kids;
        for (Vec2 s : sizes) {
            SceneObject& o = scene().create({.name = "Item", .parent = &container});
            o.add<RectTransform>().sizeDelta = s;
            kids.push_back(&o);
        }
        return kids;
    }
    static Spot spot(const SceneObject* o) {
        const Rect r = o->get<RectTransform>()->worldRect();
        // World y grows upwards from the bottom of a canvas 1920 high, so the distance from the
        // top is 1920 less the rectangle's upper edge. A rectangle at y 1800 with height 100 has a
        // top of 20.
        return {r.x, 1920 - (r.y + r.height), r.width, r.height};
    }
};

// Each top is the previous top plus that child's height and the spacing: 20 + 100 + 5 = 125, then
// 125 + 50 + 5 = 180. With the middle child hidden, its height and its spacing both go, and the
// last one moves up to 125.
TEST_F(LayoutGroupModel, ColumnStacksShownChildrenInsideThePaddingAndClosesGaps) {
    auto& column = container.add<VerticalLayoutGroup>();
    column.padding = {.left = 10, .top = 20};
    column.spacing = 5;
    auto kids = addChildren({{100, 100}, {50, 50}, {80, 80}});
    step();
    EXPECT_EQ(spot(kids[0]), (Spot{10, 20, 100, 100}));
    EXPECT_EQ(spot(kids[1]), (Spot{10, 125, 50, 50}));
    EXPECT_EQ(spot(kids[2]), (Spot{10, 180, 80, 80}));
    kids[1]->setActive(false);
    step();
    EXPECT_EQ(spot(kids[2]), (Spot{10, 125, 80, 80})) << "the hidden child kept its place";
}

// The column counts its children again only when they change: each way a child can come or go
// must tell it so.
TEST_F(LayoutGroupModel, ColumnClosesTheGapOfAChildMovedAwayDestroyedOrShownAgain) {
    container.add<VerticalLayoutGroup>();
    auto kids = addChildren({{100, 100}, {50, 50}, {80, 80}});
    step();
    kids[0]->setParent(&canvas, false);
    step();
    EXPECT_EQ(spot(kids[1]), (Spot{0, 0, 50, 50})) << "the child moved away kept its place";
    // From here on kids[1] refers to a destroyed object and must not be used again.
    scene().destroy(*kids[1]);
    step();
    step();
    EXPECT_EQ(spot(kids[2]), (Spot{0, 0, 80, 80})) << "the destroyed child kept its place";
    kids[0]->setParent(&container, false);
    // The child has to come before kids[2] again, or its return would not push kids[2] down by
    // 100.
    kids[0]->setSiblingIndex(0);
    step();
    EXPECT_EQ(spot(kids[2]), (Spot{0, 100, 80, 80})) << "the child brought back got no place";
    kids[0]->setActive(false);
    // This frame lays the column out without the child, so showing it again has to trigger a new
    // arrangement.
    step();
    kids[0]->setActive(true);
    step();
    EXPECT_EQ(spot(kids[2]), (Spot{0, 100, 80, 80})) << "the child shown again got no place";
}

// The left edge is (400 - 190) / 2 = 105 and the second child follows at 105 + 100 + 10 = 215. The
// row is 60 high and starts at (600 - 60) / 2 = 270; the child of 40 sits another 10 lower.
TEST_F(LayoutGroupModel, RowCentresItsChildrenWhenAskedTo) {
    auto& row = container.add<HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childAlignment = TextAlign::Center;
    auto kids = addChildren({{100, 40}, {80, 60}});
    step();
    // Content 190 × 60 centred in 400 × 600; the shorter child centred in the row's height.
    EXPECT_EQ(spot(kids[0]), (Spot{105, 280, 100, 40}));
    EXPECT_EQ(spot(kids[1]), (Spot{215, 270, 80, 60}));
}

TEST_F(LayoutGroupModel, GridFillsRowsLeftToRightAndSizesEveryCell) {
    auto& grid = container.add<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.columns = 3;
    // The children's own size of 1 × 1 must give way to the cell size. Cells repeat every 110
    // across and 70 down, so index 4 in three columns is row 1, column 1, at (110, 70).
    auto kids = addChildren({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    step();
    EXPECT_EQ(spot(kids[0]), (Spot{0, 0, 100, 50}));
    EXPECT_EQ(spot(kids[2]), (Spot{220, 0, 100, 50}));
    EXPECT_EQ(spot(kids[3]), (Spot{0, 70, 100, 50}));
    EXPECT_EQ(spot(kids[4]), (Spot{110, 70, 100, 50}));
    grid.columns = 0;  // as many as fit: two cells of 100 and a gap of 10 in 240
    // Three cells would need 320, so two fit in 240 and index 2 becomes the first cell of the
    // second row.
    container.get<RectTransform>()->sizeDelta = {240, 600};
    step();
    EXPECT_EQ(spot(kids[2]), (Spot{0, 70, 100, 50})) << "not re-arranged when its size changed";
}

}  // namespace
}  // namespace engine
