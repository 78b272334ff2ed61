// Sound through SDL2_mixer, on SDL's dummy output so no sound card is needed: one-shots overlap,
// a source plays, stops and changes volume on its own channel; without a device the game is
// silent and says so once.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/log/Log.h"

namespace {

std::filesystem::path asset(const std::string& name) {
    return std::filesystem::path(QUILLMERE_ASSETS_DIR) / name;
}

class AudioBackendTest : public ::testing::Test {
  protected:
    qm::CaptureLog log;
    std::unique_ptr<qm::SdlAudioBackend> audio;
    std::shared_ptr<qm::AudioClip> music, fanfare;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<qm::SdlAudioBackend>();
        // Long clips, so they are still sounding when the test looks.
        music = audio->load(asset("Music/loop.wav"), "Music/loop");
        fanfare = audio->load(asset("bgmusic.wav"), "bgmusic");
        ASSERT_TRUE(music && fanfare) << "the assets step has not built the sounds";
    }
};

TEST_F(AudioBackendTest, OneShotsOverlapInsteadOfCuttingEachOtherOff) {
    audio->playOneShot(1, *music, 1);
    audio->playOneShot(1, *fanfare, 1);
    audio->playOneShot(2, *music, 0.5f);
    EXPECT_EQ(audio->channelsPlaying(), 3);
    // One-shots are nobody's own sound.
    EXPECT_FALSE(audio->isPlaying(1));
}

TEST_F(AudioBackendTest, SourcePlayReplacesItsOwnClipButNotOthers) {
    audio->play(1, *music, 1, true);
    audio->play(2, *fanfare, 1, false);
    audio->play(1, *fanfare, 1, false);
    EXPECT_EQ(audio->channelsPlaying(), 2);
    EXPECT_TRUE(audio->isPlaying(1));
    EXPECT_TRUE(audio->isPlaying(2));
}

TEST_F(AudioBackendTest, StopSilencesOnlyThatSource) {
    audio->play(1, *music, 1, true);
    audio->play(2, *music, 1, true);
    audio->playOneShot(3, *fanfare, 1);
    audio->stop(1);
    EXPECT_FALSE(audio->isPlaying(1));
    EXPECT_TRUE(audio->isPlaying(2));
    EXPECT_EQ(audio->channelsPlaying(), 2);
}

TEST_F(AudioBackendTest, VolumeAppliesFromTheFirstSampleAndToTheRunningClip) {
    audio->play(1, *music, 0.25f, true);
    EXPECT_NEAR(audio->channelVolume(1), 0.25f, 0.01f);
    audio->setVolume(1, 0.75f);
    EXPECT_NEAR(audio->channelVolume(1), 0.75f, 0.01f);
    audio->setVolume(1, 3);  // out of range: clamped
    EXPECT_NEAR(audio->channelVolume(1), 1.0f, 0.01f);
}

TEST_F(AudioBackendTest, BusyChannelsGrowRatherThanDropASound) {
    for (int i = 0; i < 40; ++i)
        audio->playOneShot(1, *music, 1);
    EXPECT_EQ(audio->channelsPlaying(), 40);
}

TEST_F(AudioBackendTest, DecodedClipKeepsItsSamplesAndNoSpareBuffer) {
    // A ball's voice is converted (22 kHz to the mix's 44 kHz) on loading.
    std::vector<std::shared_ptr<qm::AudioClip>> playing;
    for (const char* name : {"AudioFiles/b1", "Music/loop"}) {
        const std::filesystem::path file = asset(std::string(name) + ".wav");
        const auto clip = audio->load(file, name);
        ASSERT_NE(clip, nullptr) << name;
        const auto* chunk = static_cast<const Mix_Chunk*>(clip->data.get());
        const qm::ChunkPtr plain(Mix_LoadWAV(file.string().c_str()));
        ASSERT_TRUE(plain) << name;
        ASSERT_EQ(chunk->alen, plain->alen) << name;
        EXPECT_EQ(std::memcmp(chunk->abuf, plain->abuf, chunk->alen), 0) << name;
        // Within the allocator's rounding: a page for a large block.
        EXPECT_LT(malloc_usable_size(chunk->abuf), chunk->alen + 4096) << name;
        if (std::strcmp(name, "AudioFiles/b1") == 0) {  // the converted one
            EXPECT_GE(malloc_usable_size(plain->abuf), 2 * plain->alen)
                << name << " (as SDL_mixer leaves it)";
        }
        audio->playOneShot(1, *clip, 1);
        playing.push_back(clip);
    }
    EXPECT_EQ(audio->channelsPlaying(), 2);
}

TEST_F(AudioBackendTest, UnreadableFileIsNoClipAndOneWarning) {
    const auto missing = audio->load(asset("Sounds/no-such-sound.wav"), "Sounds/no-such-sound");
    EXPECT_EQ(missing, nullptr);
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.level == qm::LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

struct SilentCase {
    const char* name;
    const char* driver;
};
inline void PrintTo(const SilentCase& c, std::ostream* os) {
    *os << c.name;
}

class SilentAudioTest : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentAudioTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    qm::CaptureLog log;
    setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    std::unique_ptr<qm::AudioBackend> backend = qm::SdlAudioBackend::openOrSilent();
    auto* silent = dynamic_cast<qm::RecordingAudioBackend*>(backend.get());
    ASSERT_NE(silent, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, qm::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("runs silent"), std::string::npos) << log.lines()[0].text;
    // And plays along, silently.
    const auto clip = backend->load(asset("Sounds/pop.wav"), "Sounds/pop");
    ASSERT_NE(clip, nullptr);
    backend->playOneShot(1, *clip, 1);
    EXPECT_EQ(silent->played().size(), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(Drivers, SilentAudioTest,
                         ::testing::Values(SilentCase{"DummyOutput", "dummy"},
                                           SilentCase{"NoSuchDriver", "no-such-driver"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
