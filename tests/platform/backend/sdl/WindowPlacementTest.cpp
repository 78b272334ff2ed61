/*
 * Checks where a window is placed on a screen and how successive windows get different places. The
 * table cases pass a usable area, a wanted size, a slot and frame borders to placeFor, compare the
 * result with exact numbers, then check that the whole frame stays on the area. The slot tests
 * call takeNextSlot on a counter file, which is the only state carried from one call to the next.
 */
#include "platform/backend/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace engine {
namespace {

struct PlaceCase {
    const char* name;
    ScreenArea usable;
    // x and y below are the expected corner of the window's content, not of its frame: the checks
    // subtract the left and top borders from it to reach the frame's edge.
    int w, h, slot;
    int x, y;
    FrameBorders borders{};
    int placedW = 0, placedH = 0;  // 0: the size asked for
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

// Each PlaceCase becomes a test of its own, so one wrong row doesn't hide the others.
class PlaceFor : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceFor, StepsFromTheCentreAndStaysOnTheScreen) {
    const PlaceCase& c = GetParam();
    const ScreenArea a = WindowPlacement::placeFor(c.usable, c.w, c.h, c.slot, c.borders);
    EXPECT_EQ(a.x, c.x);
    EXPECT_EQ(a.y, c.y);
    EXPECT_EQ(a.width, c.placedW ? c.placedW : c.w);
    EXPECT_EQ(a.height, c.placedH ? c.placedH : c.h);
    // The whole frame on the usable area.
    EXPECT_GE(a.x - c.borders.left, c.usable.x);
    EXPECT_GE(a.y - c.borders.top, c.usable.y);
    EXPECT_LE(a.x + a.width + c.borders.right, c.usable.x + c.usable.width);
    EXPECT_LE(a.y + a.height + c.borders.bottom, c.usable.y + c.usable.height);
}

// The expected numbers follow from centring, 40 pixels a slot, then clamping. Slot 1 on 1920x1080:
// (1920-540)/2+40 = 730 and (1080-960)/2+40 = 100. Slot 3 on a height of 1000 would reach y 140,
// but 1000-960 allows only 40. With borders the frame is what gets centred: (1040-990)/2+28 = 53.
// Shrinking scales both sides: 740-28 leaves 712 of height, so the width is 540*712/960, cut to
// 400.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceFor,
    ::testing::Values(
        PlaceCase{"first centred", {0, 0, 1920, 1080}, 540, 960, 0, 690, 60},
        PlaceCase{"second stepped", {0, 0, 1920, 1080}, 540, 960, 1, 730, 100},
        PlaceCase{"wraps after six", {0, 0, 1920, 1080}, 540, 960, 6, 690, 60},
        PlaceCase{"held inside a short screen", {0, 0, 1920, 1000}, 540, 960, 3, 810, 40},
        PlaceCase{"second display's offset", {1920, 24, 1280, 1000}, 540, 960, 0, 2290, 44},
        // A 1080-pixel screen with a 40-pixel panel and a 28-pixel title bar: the frame's
        // bottom stood 20 px under the panel at the far steps.
        PlaceCase{"a title bar keeps the bottom above a panel",
                  {0, 0, 1920, 1040},
                  540,
                  960,
                  5,
                  890,
                  78,
                  {28, 2, 2, 2}},
        PlaceCase{
            "a title bar at the centre", {0, 0, 1920, 1040}, 540, 960, 0, 690, 53, {28, 2, 2, 2}},
        PlaceCase{"bigger than the screen shrinks to fit, its shape kept",
                  {0, 0, 800, 600},
                  1080,
                  1920,
                  2,
                  311,
                  0,
                  {},
                  337,
                  600},
        PlaceCase{"too tall with its frame shrinks below the title bar",
                  {0, 0, 1366, 740},
                  540,
                  960,
                  1,
                  523,
                  28,
                  {28, 0, 0, 0},
                  400,
                  712}),
    [](const auto& info) { return support::caseName(info.param.name); });

class SlotCounter : public ::testing::Test {
  protected:
    // Named after the running test, so the tests don't share a counter when they run in parallel.
    // TearDown's remove does nothing when the file was never made.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("quillmere-place-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void TearDown() override { std::filesystem::remove(file); }
};

TEST_F(SlotCounter, WindowsOpenedOneAfterAnotherTakeDifferentPlacesThenWrap) {
    std::vector<int> slots;
    // One call more than there are places, so the last one must come back to slot 0.
    for (int i = 0; i < WindowPlacement::kPlaces + 1; ++i)
        slots.push_back(WindowPlacement::takeNextSlot(file));
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), WindowPlacement::kPlaces);
}

TEST_F(SlotCounter, GarbledOrHugeCounterStartsAgainAtTheCentre) {
    for (const char* text : {"banana", "-3", "99999999999999", ""}) {
        std::ofstream(file, std::ios::trunc) << text;
        EXPECT_EQ(WindowPlacement::takeNextSlot(file), 0) << text;
        // The second call returning 1 shows that the first one replaced the bad text with a usable
        // count rather than just ignoring it.
        EXPECT_EQ(WindowPlacement::takeNextSlot(file), 1) << text;
    }
}

TEST_F(SlotCounter, UnwritablePlaceStillGivesTheCentre) {
    EXPECT_EQ(WindowPlacement::takeNextSlot(file / "no" / "such" / "folder"), 0);
}

}  // namespace
}  // namespace engine
