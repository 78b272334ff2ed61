/*
 * Checks what an audio source asks of the backend, using a recording backend that lists each clip
 * played instead of sounding it. The fixture registers two clips and gives each test a fresh
 * speaker, and the tests then compare the recorded list and the playing state.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "support/TempAssets.h"

namespace engine {
namespace {

class AudioSourceTest : public AssetsEngineTest {
  public:
    // The speaker members are initialised before this body runs, so the speaker exists before the
    // clips do; clips are loaded later, inside the tests.
    AudioSourceTest() {
        assets.addClip("Sounds/pop");
        assets.addClip("Music/loop");
    }
    SceneObject& speakerObject = scene().create({.name = "Speaker"});
    AudioSource& speaker = speakerObject.add<AudioSource>();

    std::shared_ptr<AudioClip> clip(const char* path) {
        return engine.audio().resources().loadClip(path);
    }
    // The list is not cleared between calls, so entries keep their index for the whole test.
    const std::vector<RecordingAudioBackend::Played>& played() {
        return engine.audio().recording()->played();
    }
};

TEST_F(AudioSourceTest, RecordsEachClipWithItsVolumeAndWhetherItWasAOneShot) {
    speaker.clip = clip("Music/loop");
    speaker.loop = true;
    speaker.setVolume(0.5f);
    speaker.play();
    speaker.playOneShot(clip("Sounds/pop"), 0.5f);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_EQ(played()[0].clip, "Music/loop");
    EXPECT_EQ(played()[0].volume, 0.5f);
    EXPECT_FALSE(played()[0].oneShot);
    EXPECT_TRUE(played()[0].loop);
    EXPECT_EQ(played()[1].clip, "Sounds/pop");
    // The source is at 0.5 and the one-shot's scale is 0.5, so it plays at 0.25.
    EXPECT_EQ(played()[1].volume, 0.25f) << "the one-shot's scale multiplies the source volume";
    EXPECT_TRUE(played()[1].oneShot);
    EXPECT_EQ(played()[0].source, played()[1].source);
    EXPECT_TRUE(speaker.isPlaying());
    speaker.stop();
    EXPECT_FALSE(speaker.isPlaying());
}

TEST_F(AudioSourceTest, VolumeStaysInsideZeroToOne) {
    const struct {
        // Values past either end are clamped: 1.5 reads back as 1 and -0.2 as 0.
        float set, read;
    } cases[] = {{0.3f, 0.3f}, {1.5f, 1}, {-0.2f, 0}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        speaker.setVolume(c.set);
        EXPECT_EQ(speaker.volume(), c.read) << c.set;
    }
}

TEST_F(AudioSourceTest, NothingToPlayPlaysNothing) {
    speaker.play();
    speaker.playOneShot(nullptr);
    // This path was never registered, so there is no clip to play and nothing may be recorded.
    speaker.playOneShot(clip("Sounds/missing"));
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(speaker.isPlaying());
}

TEST_F(AudioSourceTest, HidingStopsTheClipAndShowingPlaysItAgainOnlyWhenAskedTo) {
    speaker.clip = clip("Music/loop");
    speaker.play();
    speakerObject.setActive(false);
    EXPECT_FALSE(speaker.isPlaying());
    speakerObject.setActive(true);
    // Hiding ended the clip for good: without playOnAwake, showing the object again does not
    // resume it.
    EXPECT_FALSE(speaker.isPlaying());
    speaker.playOnAwake = true;
    speakerObject.setActive(false);
    speakerObject.setActive(true);
    EXPECT_TRUE(speaker.isPlaying());
    // One entry is from play() and one from the second showing; the first showing added none.
    EXPECT_EQ(played().size(), 2u);
}

}  // namespace
}  // namespace engine
