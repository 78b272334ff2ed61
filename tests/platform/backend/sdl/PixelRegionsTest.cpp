// Rectangles drawn again must cover what was added, each pixel once, and stay few.
#include "platform/backend/sdl/PixelRegions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::PixelRegions;

// The rectangles are added in the order given, and the expected regions must come out in the order
// listed, in whole pixels.
struct RegionsCase {
    std::string name;
    std::vector<SDL_FRect> added;
    size_t limit;
    std::vector<SDL_Rect> expected;
};

void PrintTo(const RegionsCase& c, std::ostream* os) {
    *os << c.name;
}

class PixelRegionsCases : public ::testing::TestWithParam<RegionsCase> {};

TEST_P(PixelRegionsCases, CoverWhatWasAddedApartFromEachOther) {
    const RegionsCase& c = GetParam();
    PixelRegions regions(c.limit);
    regions.reset({0, 0, 540, 960});
    for (const SDL_FRect& r : c.added)
        regions.add(r);
    // The sizes must match before the loop, which indexes both lists with the same k.
    ASSERT_EQ(regions.regions().size(), c.expected.size());
    for (size_t k = 0; k < c.expected.size(); ++k) {
        const SDL_Rect& a = regions.regions()[k].area;
        const SDL_Rect& e = c.expected[k];
        EXPECT_TRUE(a.x == e.x && a.y == e.y && a.w == e.w && a.h == e.h)
            << "region " << k << " is " << a.x << "," << a.y << " " << a.w << "x" << a.h;
    }
    // Each pair is checked once. Regions that overlapped would have their common pixels drawn
    // twice.
    for (size_t a = 0; a < regions.regions().size(); ++a) {
        for (size_t b = a + 1; b < regions.regions().size(); ++b)
            EXPECT_FALSE(
                SDL_HasIntersection(&regions.regions()[a].area, &regions.regions()[b].area));
    }
}

// In the first case x runs from 10.5 to 40.5, which touches pixels 10 up to 41; the margin makes
// that 9 to 42, so 33 wide. The neighbours grow to 9–31 and 30–52, which overlap and join into
// 9–52, 43 wide. The cut case grows to -51–51 across and 939–1041 down, of which 0–51 and 939–960
// remain.
INSTANTIATE_TEST_SUITE_P(
    , PixelRegionsCases,
    ::testing::Values(
        // A pixel's margin round the whole pixels a rectangle touches.
        RegionsCase{"OneRectangleGetsAMargin", {{10.5f, 20, 30, 40}}, 8, {{9, 19, 33, 42}}},
        RegionsCase{"FarApartStayApart",
                    {{10, 10, 20, 20}, {400, 900, 20, 20}},
                    8,
                    {{9, 9, 22, 22}, {399, 899, 22, 22}}},
        // Their margins meet: one rectangle round both.
        RegionsCase{
            "NeighboursBecomeOne", {{10, 10, 20, 20}, {31, 10, 20, 20}}, 8, {{9, 9, 43, 22}}},
        // Joining two makes a third meet them: all become one.
        RegionsCase{"AJoinThatMeetsAThirdTakesItIn",
                    {{0, 100, 10, 10}, {100, 100, 10, 10}, {50, 0, 10, 200}, {5, 100, 100, 10}},
                    8,
                    {{0, 0, 111, 201}}},
        RegionsCase{"CutToTheBoundingArea", {{-50, 940, 100, 100}}, 8, {{0, 939, 51, 21}}},
        RegionsCase{"OutsideIsNothing", {{600, 10, 20, 20}, {10, 10, 0, 5}}, 8, {}},
        RegionsCase{"ACoveredOneAddsNothing",
                    {{10, 10, 100, 100}, {20, 20, 10, 10}},
                    8,
                    {{9, 9, 102, 102}}},
        // Past the limit the two closest are joined, not the far one.
        RegionsCase{"PastTheLimitTheClosestJoin",
                    {{10, 10, 10, 10}, {40, 10, 10, 10}, {500, 900, 10, 10}},
                    2,
                    {{9, 9, 42, 12}, {499, 899, 12, 12}}}),
    [](const ::testing::TestParamInfo<RegionsCase>& info) { return info.param.name; });

TEST(PixelRegionsTest, AddSaysWhetherItGrewAndFindSaysWhere) {
    PixelRegions regions;
    regions.reset({0, 0, 540, 960});
    EXPECT_TRUE(regions.add({10, 10, 20, 20}));
    // Even with its margin, 11 to 18, this lies inside the first region's 9 to 31, so nothing
    // grows and a caller has nothing more to redraw.
    EXPECT_FALSE(regions.add({12, 12, 5, 5})) << "held already";
    EXPECT_TRUE(regions.add({100, 100, 20, 20}));
    // The result is the region's index, so 0 is a hit and only -1 means that no region holds the
    // rectangle.
    EXPECT_EQ(regions.find({25, 25, 2, 2}), 0);
    EXPECT_EQ(regions.find({105, 105, 1, 1}), 1);
    EXPECT_EQ(regions.find({60, 60, 5, 5}), -1);
    // Margins count too: each 20 × 20 rectangle became 22 × 22, giving 968 pixels in all.
    EXPECT_DOUBLE_EQ(regions.pixels(), 2 * 22.0 * 22.0);
    // A reset drops the regions even when the bounding area stays the same.
    regions.reset({0, 0, 540, 960});
    EXPECT_TRUE(regions.empty());
}

}  // namespace
