// Sound through SDL2_mixer, on SDL's dummy output so no sound card is needed: one-shots overlap,
// a source plays, stops and changes volume on its own channel; without a device the game is
// silent and says so once. A clip the mix must convert keeps the file's samples and plays from
// a buffer of a small pool.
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
    engine::CaptureLog log;
    std::unique_ptr<engine::SdlAudioBackend> audio;
    std::shared_ptr<engine::AudioClip> music, fanfare;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<engine::SdlAudioBackend>();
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

// The chunks the mixer is playing now, channel by channel.
std::vector<const Mix_Chunk*> soundingChunks() {
    std::vector<const Mix_Chunk*> chunks;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
        if (Mix_Playing(c) != 0) chunks.push_back(Mix_GetChunk(c));
    }
    return chunks;
}

TEST_F(AudioBackendTest, PlayedSamplesAreWhatSdlMixerDecodesAndNoSpareBuffer) {
    // A ball's voice (22 kHz) is converted to the mix's 44 kHz when it plays; the music is not.
    for (const char* name : {"AudioFiles/b1", "Music/loop"}) {
        const std::filesystem::path file = asset(std::string(name) + ".wav");
        const auto clip = audio->load(file, name);
        ASSERT_NE(clip, nullptr) << name;
        audio->play(1, *clip, 1, false);
        const auto chunks = soundingChunks();
        ASSERT_EQ(chunks.size(), 1u) << name;
        const Mix_Chunk* chunk = chunks[0];
        const engine::ChunkPtr plain(Mix_LoadWAV(file.string().c_str()));
        ASSERT_TRUE(plain) << name;
        ASSERT_EQ(chunk->alen, plain->alen) << name;
        EXPECT_EQ(std::memcmp(chunk->abuf, plain->abuf, chunk->alen), 0) << name;
        if (std::strcmp(name, "Music/loop") == 0) {  // kept decoded: within a page of its samples
            EXPECT_LT(malloc_usable_size(chunk->abuf), chunk->alen + 4096) << name;
        }
        audio->stop(1);
    }
    EXPECT_EQ(audio->conversionBuffers(), 1);
}

TEST_F(AudioBackendTest, OverlappingConvertedPlaysEachHaveTheirOwnBuffer) {
    const auto b1 = audio->load(asset("AudioFiles/b1.wav"), "AudioFiles/b1");
    const auto b2 = audio->load(asset("AudioFiles/b2.wav"), "AudioFiles/b2");
    ASSERT_TRUE(b1 && b2);
    audio->play(1, *b1, 1, true);
    audio->playOneShot(2, *b1, 1);
    audio->playOneShot(2, *b2, 1);
    const auto chunks = soundingChunks();
    ASSERT_EQ(chunks.size(), 3u);
    for (size_t i = 0; i < chunks.size(); ++i) {
        for (size_t j = i + 1; j < chunks.size(); ++j)
            EXPECT_NE(chunks[i]->abuf, chunks[j]->abuf) << i << " and " << j;
    }
    EXPECT_EQ(audio->conversionBuffers(), 3);
    EXPECT_TRUE(audio->isPlaying(1));  // the loop keeps its buffer
    audio->stop(1);
    EXPECT_FALSE(audio->isPlaying(1));
    EXPECT_EQ(audio->channelsPlaying(), 2);
}

TEST_F(AudioBackendTest, PoolGrowsOnlyForMoreConvertedClipsAtOnce) {
    std::vector<std::shared_ptr<engine::AudioClip>> balls;
    for (const auto& file : std::filesystem::directory_iterator(asset("AudioFiles"))) {
        balls.push_back(audio->load(file.path(), file.path().stem().string()));
        ASSERT_NE(balls.back(), nullptr) << file.path();
    }
    ASSERT_EQ(balls.size(), 75u);
    // A looping voice holds one buffer while ball after ball is called beside it.
    audio->play(1, *balls[0], 1, true);
    audio->play(2, *balls[1], 1, false);
    const Uint8* reused = soundingChunks().back()->abuf;
    for (int round = 0; round < 3; ++round) {
        for (const auto& ball : balls) {
            audio->play(2, *ball, 1, false);  // replaces, so frees, the one before
            ASSERT_EQ(audio->conversionBuffers(), 2);
            ASSERT_EQ(audio->channelsPlaying(), 2);
        }
    }
    // Sized for the longest voice from the start: the same block, never reallocated.
    bool same = false;
    for (const Mix_Chunk* chunk : soundingChunks())
        same = same || chunk->abuf == reused;
    EXPECT_TRUE(same);
    EXPECT_TRUE(audio->isPlaying(1));
}

TEST_F(AudioBackendTest, UnreadableFileIsNoClipAndOneWarning) {
    const auto missing = audio->load(asset("Sounds/no-such-sound.wav"), "Sounds/no-such-sound");
    EXPECT_EQ(missing, nullptr);
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.level == engine::LogLevel::Warning ? 1 : 0;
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
    engine::CaptureLog log;
    setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    std::unique_ptr<engine::AudioBackend> backend = engine::SdlAudioBackend::openOrSilent();
    auto* silent = dynamic_cast<engine::RecordingAudioBackend*>(backend.get());
    ASSERT_NE(silent, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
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
