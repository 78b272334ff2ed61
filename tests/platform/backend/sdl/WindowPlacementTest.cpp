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
    int w, h, slot;
    int x, y;
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaceFor : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceFor, StepsFromTheCentreAndStaysOnTheScreen) {
    const PlaceCase& c = GetParam();
    const ScreenArea a = WindowPlacement::placeFor(c.usable, c.w, c.h, c.slot);
    EXPECT_EQ(a.x, c.x);
    EXPECT_EQ(a.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceFor,
    ::testing::Values(
        PlaceCase{"first centred", {0, 0, 1920, 1080}, 540, 960, 0, 690, 60},
        PlaceCase{"second stepped", {0, 0, 1920, 1080}, 540, 960, 1, 730, 100},
        PlaceCase{"wraps after six", {0, 0, 1920, 1080}, 540, 960, 6, 690, 60},
        PlaceCase{"held inside a short screen", {0, 0, 1920, 1000}, 540, 960, 3, 810, 40},
        PlaceCase{"second display's offset", {1920, 24, 1280, 1000}, 540, 960, 0, 2290, 44},
        PlaceCase{
            "bigger than the screen keeps its corner", {0, 0, 800, 600}, 1080, 1920, 2, 0, 0}),
    [](const auto& info) { return support::caseName(info.param.name); });

class SlotCounter : public ::testing::Test {
  protected:
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("quillmere-place-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void TearDown() override { std::filesystem::remove(file); }
};

TEST_F(SlotCounter, WindowsOpenedOneAfterAnotherTakeDifferentPlacesThenWrap) {
    std::vector<int> slots;
    for (int i = 0; i < WindowPlacement::kPlaces + 1; ++i)
        slots.push_back(WindowPlacement::takeNextSlot(file));
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), WindowPlacement::kPlaces);
}

TEST_F(SlotCounter, GarbledOrHugeCounterStartsAgainAtTheCentre) {
    for (const char* text : {"banana", "-3", "99999999999999", ""}) {
        std::ofstream(file, std::ios::trunc) << text;
        EXPECT_EQ(WindowPlacement::takeNextSlot(file), 0) << text;
        EXPECT_EQ(WindowPlacement::takeNextSlot(file), 1) << text;
    }
}

TEST_F(SlotCounter, UnwritablePlaceStillGivesTheCentre) {
    EXPECT_EQ(WindowPlacement::takeNextSlot(file / "no" / "such" / "folder"), 0);
}

}  // namespace
}  // namespace engine
