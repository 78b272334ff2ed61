#include "platform/audio/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "support/TempAssets.h"

namespace qm {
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
    EXPECT_EQ(resources().loadClip("AudioFiles/g52"), clip) << "loaded twice";
}

TEST_F(ResourcesTest, FallsBackToAnOggFile) {
    std::filesystem::create_directories(assets.root() / "Music");
    std::ofstream(assets.root() / "Music" / "loop.ogg") << "OggS";
    const auto clip = resources().loadClip("Music/loop");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->file.extension(), ".ogg");
}

TEST_F(ResourcesTest, MissingClipOrAPathOutsideTheAssetsIsNone) {
    assets.addClip("AudioFiles/g52");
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
    EXPECT_EQ(resources().loadClip("Sounds/pop"), nullptr);
    assets.addClip("Sounds/pop");
    EXPECT_NE(resources().loadClip("Sounds/pop"), nullptr) << "the miss was remembered";
}

}  // namespace
}  // namespace qm
