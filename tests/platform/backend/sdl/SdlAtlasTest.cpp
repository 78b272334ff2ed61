// Pictures packed into shared pages, on SDL's software renderer (no display needed).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/SdlAtlas.h"
#include "platform/backend/sdl/SdlHandles.h"

namespace {

using engine::SdlAtlas;

class AtlasTest : public ::testing::Test {
  protected:
    engine::SurfacePtr target{
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
    engine::RendererPtr renderer{SDL_CreateSoftwareRenderer(target.get())};
    SdlAtlas atlas{renderer.get()};
    std::vector<uint32_t> white = std::vector<uint32_t>(
        static_cast<size_t>(SdlAtlas::kLargest + 1) * (SdlAtlas::kLargest + 1), 0xFFFFFFFF);

    void SetUp() override { ASSERT_TRUE(renderer) << SDL_GetError(); }

    SdlAtlas::Place add(int w, int h) {
        return atlas.add(white.data(), w, h, w, SdlAtlas::Edge::Clear);
    }
};

SDL_Rect padded(SDL_Rect r) {
    const int p = SdlAtlas::kPadding;
    return {r.x - p, r.y - p, r.w + 2 * p, r.h + 2 * p};
}

TEST_F(AtlasTest, PicturesShareAPageWithTheirPaddingApart) {
    std::vector<SdlAtlas::Place> places;
    for (int i = 0; i < 30; ++i)
        places.push_back(add(40 + i, 30 + i % 3));
    places.push_back(add(300, 200));
    EXPECT_EQ(atlas.pages(), 1);
    for (size_t i = 0; i < places.size(); ++i) {
        ASSERT_TRUE(places[i]);
        EXPECT_EQ(places[i].texture, places[0].texture);
        for (size_t j = i + 1; j < places.size(); ++j) {
            const SDL_Rect a = padded(places[i].rect), b = padded(places[j].rect);
            EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << i << " and " << j;
        }
    }
}

TEST_F(AtlasTest, RemovedNeighboursJoinSoAWiderPictureFitsWhereTheyWere) {
    const auto a = add(100, 30);
    const auto b = add(100, 30);
    add(100, 30);
    atlas.remove(a);
    atlas.remove(b);
    const auto wide = add(200, 30);
    EXPECT_EQ(wide.rect.x, a.rect.x);
    EXPECT_EQ(wide.rect.y, a.rect.y);
}

TEST_F(AtlasTest, ChurningTextsNeverNeedANewPage) {
    // A clock: each second a new text replaces the old one.
    SdlAtlas::Place shown = add(120, 48);
    for (int second = 0; second < 5000; ++second) {
        const SdlAtlas::Place next = add(100 + second % 40, 48);
        ASSERT_TRUE(next) << second;
        atlas.remove(shown);
        shown = next;
    }
    EXPECT_EQ(atlas.pages(), 1);
}

TEST_F(AtlasTest, PictureGoesOnTheLowestTallerShelfBeforeANewPage) {
    // Three shelves fill the page's height; the first two keep room to their right.
    const auto tall = add(1000, 700);
    const auto middle = add(1000, 400);
    add(SdlAtlas::kPageSize / 2 - 2 * SdlAtlas::kPadding, 930);
    add(SdlAtlas::kPageSize / 2 - 2 * SdlAtlas::kPadding, 930);
    ASSERT_EQ(atlas.pages(), 1);
    const auto small = add(200, 200);
    ASSERT_TRUE(small);
    EXPECT_EQ(atlas.pages(), 1);
    EXPECT_EQ(small.texture, tall.texture);
    EXPECT_EQ(small.rect.y, middle.rect.y);
    const SDL_Rect a = padded(small.rect), b = padded(middle.rect);
    EXPECT_FALSE(SDL_HasIntersection(&a, &b));
    // No shelf is tall enough for this one: only then a new page, a smaller one.
    const auto high = add(900, 950);
    ASSERT_TRUE(high);
    EXPECT_EQ(atlas.pages(), 2);
    EXPECT_NE(high.texture, tall.texture);
    EXPECT_EQ(tall.pageSize, SdlAtlas::kPageSize);
    EXPECT_EQ(high.pageSize, SdlAtlas::kLaterPageSize);
    int w = 0, h = 0;
    SDL_QueryTexture(high.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, SdlAtlas::kLaterPageSize);
    EXPECT_EQ(h, SdlAtlas::kLaterPageSize);
    // Too large for a later page and no room in the first: refused, for a texture of its own.
    EXPECT_FALSE(add(1100, 300));
    EXPECT_EQ(atlas.pages(), 2);
}

// A screen's pictures go and the next screen's, of other heights, come: the room the first left
// takes them, on shelves cut anew.
TEST_F(AtlasTest, ShelvesLeftEmptyTakePicturesOfAnyHeight) {
    std::vector<SdlAtlas::Place> shown;
    for (int i = 0; i < 200; ++i)
        shown.push_back(add(300, 28 + (i % 4) * 8));  // shelves 32 to 56 high, up the page
    ASSERT_EQ(atlas.pages(), 1);
    const SDL_Rect first = shown.front().rect;
    for (const auto& place : shown)
        atlas.remove(place);
    // Taller than any shelf there was, and than the room above them.
    const auto tall = add(900, 1000);
    ASSERT_TRUE(tall);
    EXPECT_EQ(atlas.pages(), 1);
    EXPECT_EQ(tall.rect.y, first.y);
    // What it leaves of the emptied room is a shelf for anything else.
    const auto beside = add(1200, 600);
    ASSERT_TRUE(beside);
    EXPECT_EQ(atlas.pages(), 1);
    const SDL_Rect a = padded(tall.rect), b = padded(beside.rect);
    EXPECT_FALSE(SDL_HasIntersection(&a, &b));
}

// Screens of short texts and of tall panels in turn, a few pictures shown throughout: each fits
// in the first page alone, and so they do one after another.
TEST_F(AtlasTest, ScreensOfOtherShapesInTurnNeedNoNewPage) {
    std::vector<SdlAtlas::Place> throughout;
    for (int i = 0; i < 5; ++i)
        throughout.push_back(add(200, 40));
    for (int screen = 0; screen < 10; ++screen) {
        std::vector<SdlAtlas::Place> shown;
        const bool texts = screen % 2 == 0;
        for (int i = 0; i < (texts ? 150 : 18); ++i) {
            shown.push_back(texts ? add(200, 40) : add(300, 600));
            ASSERT_TRUE(shown.back()) << screen << " " << i;
        }
        EXPECT_EQ(atlas.pages(), 1) << "screen " << screen;
        for (const auto& place : shown)
            atlas.remove(place);
    }
    for (const auto& place : throughout)
        EXPECT_EQ(place.texture, throughout.front().texture);
}

TEST_F(AtlasTest, WhatTheReclaimGivesBackIsUsedBeforeANewPage) {
    std::vector<SdlAtlas::Place> kept;
    while (atlas.pages() < 2)
        kept.push_back(add(500, 500));
    atlas.remove(kept.back());  // the one that opened the second page
    kept.pop_back();
    int asked = 0;
    atlas.setReclaim([&] {
        ++asked;
        atlas.remove(kept.front());
        kept.erase(kept.begin());
        return true;
    });
    // The second page still has room: no reclaim.
    kept.push_back(add(500, 500));
    EXPECT_EQ(asked, 0);
    while (asked == 0 && kept.size() < 100)
        kept.push_back(add(500, 500));
    EXPECT_EQ(asked, 1) << "asked once the pages were full";
    EXPECT_TRUE(kept.back()) << "and what it gave back took the picture";
    EXPECT_EQ(atlas.pages(), 2);
}

// A later page a screen needed goes once that screen has, and comes back when wanted.
TEST_F(AtlasTest, ALaterPageLeftEmptyIsGivenBackAndItsSlotTakenAgain) {
    std::vector<SdlAtlas::Place> first, later;
    while (atlas.pages() < 2)
        first.push_back(add(500, 500));
    later.push_back(first.back());
    first.pop_back();
    later.push_back(add(500, 500));
    EXPECT_EQ(atlas.releaseEmptyPages(), 0) << "a page with pictures stays";
    for (const auto& place : later)
        atlas.remove(place);
    for (const auto& place : first)
        atlas.remove(place);
    EXPECT_EQ(atlas.releaseEmptyPages(), 1) << "the first page is never given back";
    EXPECT_EQ(atlas.pages(), 1);
    const long created = atlas.texturesCreated();
    // The first page holds 16; the 17th takes the slot again with a new texture.
    std::vector<SdlAtlas::Place> again;
    for (int i = 0; i < 17; ++i)
        again.push_back(add(500, 500));
    ASSERT_TRUE(again.back());
    EXPECT_EQ(again.back().page, later.front().page);
    EXPECT_EQ(again.back().pageSize, SdlAtlas::kLaterPageSize);
    EXPECT_EQ(atlas.pages(), 2);
    EXPECT_EQ(atlas.texturesCreated(), created + 1);
}

TEST_F(AtlasTest, PictureLargerThanTheLargestIsRefused) {
    EXPECT_FALSE(add(SdlAtlas::kLargest + 1, 20));
    EXPECT_FALSE(add(20, SdlAtlas::kLargest + 1));
    EXPECT_TRUE(add(SdlAtlas::kLargest, SdlAtlas::kLargest));
}

TEST_F(AtlasTest, FullAtlasRefusesRatherThanGrowWithoutEnd) {
    // With their padding, four to a row and four rows to the first page, two by two in later ones.
    int placed = 0;
    while (placed < 1000 && add(500, 500))
        ++placed;
    EXPECT_EQ(atlas.pages(), SdlAtlas::kMostPages);
    EXPECT_EQ(placed, 16 + (SdlAtlas::kMostPages - 1) * 4);
    EXPECT_EQ(atlas.texturesCreated(), SdlAtlas::kMostPages);
}

}  // namespace
