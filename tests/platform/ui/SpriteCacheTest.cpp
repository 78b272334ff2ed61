// Painted pictures kept on disk: a second ask reads the same pixels back without painting, and a
// file that is cut short or belongs to another picture is painted again, never trusted.
#include "platform/ui/SpriteCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

namespace qm {
namespace {

namespace fs = std::filesystem;

class SpriteCacheTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so each gets its own folder name, and the
    // process id and random number keep parallel runs apart. Only the name is made here, not the
    // folder.
    fs::path dir = fs::temp_directory_path() / ("quillmere-art-" + std::to_string(::getpid()) +
                                                "-" + std::to_string(std::random_device{}()));
    void TearDown() override {
        std::error_code ignored;
        // With an error code passed in, a failed removal is not thrown out of the teardown.
        fs::remove_all(dir, ignored);
    }

    // Each sprite is named "disc" whatever its colour, so telling two pictures apart has to rest
    // on what they paint.
    static SpriteRef disc(Color c) {
        SpritePainter p(64, 64);
        p.circle({32, 32}, 28, Paint::solid(c), 3);
        return p.finish("disc");
    }

    std::vector<fs::path> files() const {
        std::vector<fs::path> found;
        // directory_iterator throws on a missing folder, so no folder counts as no files.
        if (fs::exists(dir))
            for (const auto& e : fs::directory_iterator(dir))
                found.push_back(e.path());
        return found;
    }
};

TEST_F(SpriteCacheTest, ASecondAskReadsThePixelsBackWithoutPainting) {
    const SpriteRef sprite = disc({1, 0, 0, 1});
    SpriteCache first(dir);
    const SpritePixels painted = first.pixelsFor(*sprite, 0.5f);
    EXPECT_EQ(first.misses(), 1);
    ASSERT_EQ(files().size(), 1u);

    SpriteCache second(dir);  // the next run
    // Read after the first cache has painted and before the direct paintSprite below, which raises
    // the count itself.
    const long long before = paintedPixelCount();
    const SpritePixels read = second.pixelsFor(*sprite, 0.5f);
    EXPECT_EQ(second.hits(), 1);
    EXPECT_EQ(paintedPixelCount(), before);
    EXPECT_EQ(read.width, 32);
    EXPECT_EQ(read.pixels, painted.pixels);
    EXPECT_EQ(read.pixels, paintSprite(*sprite, 0.5f).pixels);
}

TEST_F(SpriteCacheTest, AnotherPictureOrSizeIsAnotherFile) {
    SpriteCache cache(dir);
    cache.pixelsFor(*disc({1, 0, 0, 1}), 0.5f);
    cache.pixelsFor(*disc({0, 0, 1, 1}), 0.5f);
    // The first picture again, with only the scale changed from 0.5 to 1, is still a third miss.
    cache.pixelsFor(*disc({1, 0, 0, 1}), 1);
    EXPECT_EQ(cache.misses(), 3);
    EXPECT_EQ(files().size(), 3u);
}

TEST_F(SpriteCacheTest, ACutShortFileIsPaintedAgainAndRewritten) {
    const SpriteRef sprite = disc({0, 1, 0, 1});
    SpriteCache(dir).pixelsFor(*sprite, 1);
    ASSERT_EQ(files().size(), 1u);
    fs::resize_file(files()[0], fs::file_size(files()[0]) / 2);

    SpriteCache again(dir);
    EXPECT_EQ(again.pixelsFor(*sprite, 1).pixels, paintSprite(*sprite, 1).pixels);
    EXPECT_EQ(again.misses(), 1);
    // A new cache object, so the hit has to come from the file and not from anything held by the
    // one before.
    SpriteCache third(dir);
    third.pixelsFor(*sprite, 1);
    EXPECT_EQ(third.hits(), 1) << "the rewritten file is whole";
}

TEST_F(SpriteCacheTest, WithoutAFolderItOnlyPaints) {
    SpriteCache none;
    const SpriteRef sprite = disc({1, 1, 0, 1});
    EXPECT_EQ(none.pixelsFor(*sprite, 1).pixels, paintSprite(*sprite, 1).pixels);
    EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
}  // namespace qm
