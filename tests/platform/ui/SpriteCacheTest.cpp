// Painted pictures kept on disk: a second ask reads the same pixels back without painting, and a
// file that is cut short, damaged, of an older kind or belongs to another picture is painted
// again, never trusted; whatever else sits at a file's name never holds the window up.
#include "platform/ui/SpriteCache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <random>
#include <string>

#include "support/CaseName.h"
#include "support/FileContents.h"

namespace engine {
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

    // Paints the sprite into the cache once and returns the file that holds it.
    fs::path cachedFileOf(const Sprite& sprite, SpritePixels* painted = nullptr) {
        const SpritePixels pixels = SpriteCache(dir).pixelsFor(sprite, 1);
        if (painted != nullptr) *painted = pixels;
        const std::vector<fs::path> found = files();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? dir / "none" : found[0];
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

using support::contents;

TEST_F(SpriteCacheTest, DamagedPixelsUnderAWholeHeaderArePaintedAgain) {
    const SpriteRef sprite = disc({0, 0, 1, 1});
    SpritePixels painted;
    const fs::path file = cachedFileOf(*sprite, &painted);
    std::string bytes = contents(file);
    // The last pixels are the disc's clear corner: flipped, they read as a picture all the same.
    for (std::size_t i = bytes.size() - 64; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    SpriteCache again(dir);
    EXPECT_EQ(again.pixelsFor(*sprite, 1).pixels, painted.pixels);
    EXPECT_EQ(again.misses(), 1) << "damaged pixels were taken for the picture";
    SpriteCache third(dir);
    EXPECT_EQ(third.pixelsFor(*sprite, 1).pixels, painted.pixels);
    EXPECT_EQ(third.hits(), 1) << "the repainted picture was written back";
}

TEST_F(SpriteCacheTest, AFileOfTheFirstKindWithoutADigestIsPaintedAgain) {
    const SpriteRef sprite = disc({1, 0, 1, 1});
    SpritePixels painted;
    const fs::path file = cachedFileOf(*sprite, &painted);
    const std::string bytes = contents(file);
    // The first kind: magic, key, painter version, width, height, a reserved word; then pixels.
    std::string old = "QMART001" + bytes.substr(8, 24);
    old.append(reinterpret_cast<const char*>(painted.pixels.data()), painted.pixels.size() * 4);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << old;

    SpriteCache again(dir);
    EXPECT_EQ(again.pixelsFor(*sprite, 1).pixels, painted.pixels);
    EXPECT_EQ(again.misses(), 1);
    EXPECT_EQ(contents(file), bytes) << "rewritten with its digest";
}

TEST_F(SpriteCacheTest, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    const SpriteRef sprite = disc({0, 1, 1, 1});
    const fs::path file = cachedFileOf(*sprite);
    fs::remove(file);
    // Where the cache once wrote its temporary file: a name anyone could guess.
    std::ofstream(dir / "victim") << "precious";
    fs::create_symlink("victim", file.string() + ".tmp" + std::to_string(::getpid()));

    SpriteCache(dir).pixelsFor(*sprite, 1);
    EXPECT_EQ(contents(dir / "victim"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
}

// What sits at a cache file's name when it is not a file: it is read as nothing, at once.
class SpriteCacheAtTheName : public SpriteCacheTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(SpriteCacheAtTheName, AFifoIsNeitherWaitedOnNorReplaced) {
    const SpriteRef sprite = disc({1, 0.5f, 0, 1});
    const fs::path file = cachedFileOf(*sprite);
    fs::remove(file);
    const fs::path fifo = std::string(GetParam()) == "a FIFO" ? file : dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    if (fifo != file) fs::create_symlink("fifo", file);

    SpriteCache cache(dir);
    auto asked = std::async(std::launch::async, [&] { return cache.pixelsFor(*sprite, 1); });
    if (asked.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // A writer lets the waiting open go, so the test can end.
        ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "opening the cache file waited for a writer";
    }
    EXPECT_EQ(asked.get().pixels, paintSprite(*sprite, 1).pixels);
    EXPECT_EQ(cache.misses(), 1);
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

INSTANTIATE_TEST_SUITE_P(SpriteCache, SpriteCacheAtTheName,
                         ::testing::Values("a FIFO", "a link to a FIFO"),
                         [](const auto& info) { return support::caseName(info.param); });

TEST_F(SpriteCacheTest, WithoutAFolderItOnlyPaints) {
    SpriteCache none;
    const SpriteRef sprite = disc({1, 1, 0, 1});
    EXPECT_EQ(none.pixelsFor(*sprite, 1).pixels, paintSprite(*sprite, 1).pixels);
    EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
}  // namespace engine
