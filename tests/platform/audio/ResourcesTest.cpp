/*
 * Checks how a clip's resource path becomes a file under the assets folder, and how that folder is
 * found. The clip tests go through a running engine's Resources on a temporary assets folder: a
 * path without extension finds a .wav or else an .ogg, hits are kept, and misses give null without
 * a log line. The root test calls the static findRoot directly with a made-up environment value,
 * binary path and working folder, so it depends on nothing in the real environment.
 */
#include "platform/audio/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "support/TempAssets.h"

namespace engine {
namespace {

class ResourcesTest : public AssetsEngineTest {
  public:
    Resources& resources() { return engine.audio().resources(); }
};

TEST_F(ResourcesTest, LoadsAClipByItsResourcePathAndKeepsIt) {
    assets.addClip("AudioFiles/g52");
    const auto clip = resources().loadClip("AudioFiles/g52");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "AudioFiles/g52");
    EXPECT_EQ(clip->file, assets.root() / "AudioFiles" / "g52.wav");
    // Compares the pointers, not the contents: the second call must hand back the same clip
    // object.
    EXPECT_EQ(resources().loadClip("AudioFiles/g52"), clip) << "loaded twice";
}

TEST_F(ResourcesTest, FallsBackToAnOggFile) {
    // The folder is made by hand because an ofstream does not create missing folders. Four bytes
    // are enough for the file, as this lookup needs no decodable sound.
    std::filesystem::create_directories(assets.root() / "Music");
    std::ofstream(assets.root() / "Music" / "loop.ogg") << "OggS";
    const auto clip = resources().loadClip("Music/loop");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->file.extension(), ".ogg");
}

TEST_F(ResourcesTest, MissingClipOrAPathOutsideTheAssetsIsNone) {
    // The file really exists, so the climbing, absolute and with-extension cases are turned down
    // for the form of their path, not for want of a file.
    assets.addClip("AudioFiles/g52");
    // Joining an absolute path to the root with operator/ would drop the root, so such a path
    // could reach any file on the disk unless it is refused.
    const std::string absolute = (assets.root() / "AudioFiles" / "g52").string();
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"absent", "AudioFiles/g99"},
        {"empty", ""},
        {"climbing out and back", "AudioFiles/../AudioFiles/g52"},
        {"absolute", absolute},
        {"with its extension", "AudioFiles/g52.wav"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resources().loadClip(c.path), nullptr) << c.what;
    EXPECT_TRUE(log.lines().empty()) << "a missing clip is no error";
}

TEST_F(ResourcesTest, ClipAddedAfterAFailedLookupIsFoundLater) {
    // Hits are kept but misses must not be, or a file added while the game runs would never be
    // found.
    EXPECT_EQ(resources().loadClip("Sounds/pop"), nullptr);
    assets.addClip("Sounds/pop");
    EXPECT_NE(resources().loadClip("Sounds/pop"), nullptr) << "the miss was remembered";
}

// Where a binary looks for its assets, laid out as a build folder, an installed game or neither.
TEST(ResourcesRootTest, FindsTheAssetsFromTheBinarysPlace) {
    const TempAssets tree;
    const std::filesystem::path& t = tree.root();
    std::filesystem::create_directories(t / "build" / "assets");
    std::filesystem::create_directories(t / "usr" / "bin");
    std::filesystem::create_directories(t / "usr" / "share" / "quillmere");
    // This tree has both an assets folder beside the binary and a share folder, so it shows which
    // of them wins.
    std::filesystem::create_directories(t / "both" / "bin" / "assets");
    std::filesystem::create_directories(t / "both" / "share" / "quillmere");
    std::filesystem::create_directories(t / "deb" / "games");
    std::filesystem::create_directories(t / "deb" / "share" / "games" / "quillmere");
    std::filesystem::create_directories(t / "bare" / "bin");
    // Neither this folder nor the binaries are created: the fallback is returned without having to
    // exist, and only the place of the binary counts. For example, usr/bin/quillmere leads to
    // usr/share/quillmere.
    const std::filesystem::path cwd = t / "cwd";
    const struct {
        const char* what;
        const char* env;
        std::filesystem::path exe;
        std::filesystem::path expected;
    } cases[] = {
        {"build folder", nullptr, t / "build" / "quillmere", t / "build" / "assets"},
        {"installed", nullptr, t / "usr" / "bin" / "quillmere", t / "usr" / "share" / "quillmere"},
        {"installed as Debian installs games", nullptr, t / "deb" / "games" / "quillmere",
         t / "deb" / "share" / "games" / "quillmere"},
        {"build folder before share", nullptr, t / "both" / "bin" / "quillmere",
         t / "both" / "bin" / "assets"},
        {"the variable first", "/elsewhere", t / "usr" / "bin" / "quillmere", "/elsewhere"},
        {"an empty variable is unset", "", t / "usr" / "bin" / "quillmere",
         t / "usr" / "share" / "quillmere"},
        {"neither: the working folder", nullptr, t / "bare" / "bin" / "quillmere", cwd / "assets"},
        {"binary unknown", nullptr, "", cwd / "assets"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resources::findRoot(c.env, c.exe, cwd), c.expected) << c.what;
}

}  // namespace
}  // namespace engine
