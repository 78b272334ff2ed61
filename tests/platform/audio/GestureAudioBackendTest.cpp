/*
 * Runs the audio backend that may open its device only after a user gesture, using a fake device
 * that records what it decodes and plays. The tests set a flag that the backend polls, so nothing
 * changes until the next update(): the first one after the flag is set opens the device and
 * replays the calls kept until then. Later updates decode the waiting clips one at a time. Playing
 * a clip that is still waiting decodes it at once. If no device can be opened, a silent recording
 * backend takes its place and one warning gives the reason.
 */
#include "platform/audio/GestureAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "support/TempAssets.h"

namespace engine {
namespace {

// A device that decodes: each clip's data names its file; it notes what it decoded, in order.
class DecodingDevice : public RecordingAudioBackend {
  public:
    std::vector<std::string> decoded;
    std::vector<bool> playedWithSound;
    std::shared_ptr<AudioClip> load(const std::filesystem::path& file, std::string name) override {
        // The name is noted before the next line moves it away; afterwards it could be empty.
        decoded.push_back(name);
        auto clip = RecordingAudioBackend::load(file, std::move(name));
        if (clip) clip->data = std::make_shared<std::string>(file.string());
        return clip;
    }
    void playOneShot(int source, const AudioClip& clip, float volume) override {
        // This has to be checked during the call. Clips are shared objects whose data may be
        // filled in later, so a look after the test could not tell a silent play from a good one.
        playedWithSound.push_back(clip.data != nullptr);
        RecordingAudioBackend::playOneShot(source, clip, volume);
    }
    void play(int source, const AudioClip& clip, float volume, bool loop) override {
        playedWithSound.push_back(clip.data != nullptr);
        RecordingAudioBackend::play(source, clip, volume, loop);
    }
};

// The backend's lambdas capture this and use the members above it, so it must stay declared last:
// it is then built after them and destroyed before them. The device pointer does not own anything
// and stays null until the opener has run.
class GestureAudioBackendTest : public ::testing::Test {
  protected:
    TempAssets assets;
    bool gestured = false;
    int opens = 0;
    DecodingDevice* device = nullptr;
    GestureAudioBackend backend{[this](std::string&) -> std::unique_ptr<AudioBackend> {
                                    ++opens;
                                    auto d = std::make_unique<DecodingDevice>();
                                    device = d.get();
                                    return d;
                                },
                                [this] { return gestured; }};

    std::shared_ptr<AudioClip> clip(const char* name) {
        assets.addClip(name);
        return backend.load(assets.root() / (std::string(name) + ".wav"), name);
    }
};

TEST_F(GestureAudioBackendTest, NothingOpensBeforeTheFirstGestureAndNothingAskedIsLost) {
    const auto music = clip("Music/bg");
    const auto three = clip("Sounds/three");
    backend.play(1, *music, 0.5f, true);
    backend.playOneShot(2, *three, 0.8f);
    backend.setVolume(1, 0.25f);
    for (int frame = 0; frame < 5; ++frame)
        backend.update();
    EXPECT_EQ(opens, 0) << "a browser refuses sound before a gesture";
    EXPECT_TRUE(backend.isPlaying(1)) << "the music counts as playing while it waits";

    gestured = true;
    // One update does all of it: it opens the device, gives both clips their data and replays both
    // calls in order. Kept calls do not wait for the one-clip-a-frame turn.
    backend.update();
    ASSERT_EQ(opens, 1);
    ASSERT_NE(device, nullptr);
    const auto& played = device->played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "Music/bg");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[1].clip, "Sounds/three");
    EXPECT_FLOAT_EQ(played[1].volume, 0.8f);
    EXPECT_EQ(device->playedWithSound, (std::vector<bool>{true, true}))
        << "each kept call plays its clip with its sound, never a silent copy";
    EXPECT_TRUE(backend.isPlaying(1));
    // The gesture flag is still set here, so this catches a backend that opens again on each
    // update.
    backend.update();
    EXPECT_EQ(opens, 1);
}

// Forty clips loaded at a scene's start must not all decode in one frame.
TEST_F(GestureAudioBackendTest, ClipsDecodeOneAFrameWhateverTheirNumber) {
    gestured = true;
    // The device opens while no clip is waiting, so every decode counted below comes from the loop
    // of updates.
    backend.update();
    ASSERT_NE(device, nullptr);
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 40; ++i)
        clips.push_back(clip(("AudioFiles/b" + std::to_string(i)).c_str()));
    EXPECT_TRUE(device->decoded.empty()) << "loading decodes nothing";
    for (int frame = 1; frame <= 40; ++frame) {
        backend.update();
        // The count must match exactly: 1 clip after the first update, 2 after the second, 40
        // after the last. A frame that skips its turn fails as surely as one that decodes two.
        EXPECT_EQ(device->decoded.size(), static_cast<std::size_t>(frame));
    }
    EXPECT_EQ(backend.undecoded(), 0u);
    for (const auto& c : clips)
        EXPECT_NE(c->data, nullptr);
}

TEST_F(GestureAudioBackendTest, AClipAskedToSoundBeforeItsTurnIsDecodedFirstAndOnce) {
    gestured = true;
    backend.update();
    const auto first = clip("Sounds/a");
    const auto last = clip("Sounds/z");
    // No update runs between this call and the checks, so the decoding must happen inside
    // playOneShot itself.
    backend.playOneShot(3, *last, 1);
    EXPECT_EQ(device->decoded, std::vector<std::string>{"Sounds/z"});
    EXPECT_EQ(device->playedWithSound, std::vector<bool>{true});
    // Two updates for the one clip left: the first decodes Sounds/a, and the second would show a
    // repeated Sounds/z had it stayed in the queue.
    backend.update();
    backend.update();
    EXPECT_EQ(device->decoded, (std::vector<std::string>{"Sounds/z", "Sounds/a"}));
}

TEST_F(GestureAudioBackendTest, StoppedOrReleasedBeforeTheGestureStaysSilent) {
    const auto music = clip("Music/bg");
    backend.play(1, *music, 1, true);
    backend.stop(1);
    backend.play(2, *music, 1, true);
    backend.release(2);
    EXPECT_FALSE(backend.isPlaying(1));
    EXPECT_FALSE(backend.isPlaying(2));
    gestured = true;
    // This update opens the device, which is when a cancelled call would sound if it were still
    // kept.
    backend.update();
    EXPECT_FALSE(backend.isPlaying(1));
    EXPECT_FALSE(backend.isPlaying(2));
}

TEST_F(GestureAudioBackendTest, AMissingFileIsNoClipBeforeAndAfterTheGesture) {
    EXPECT_EQ(backend.load(assets.root() / "nothing.wav", "nothing"), nullptr);
    gestured = true;
    backend.update();
    EXPECT_EQ(backend.load(assets.root() / "nothing.wav", "nothing"), nullptr);
}

TEST(GestureAudioBackend, NoDeviceRunsSilentAndSaysWhyOnce) {
    const struct {
        const char* what;
        GestureAudioBackend::Opener open;
    } cases[] = {
        {"null",
         [](std::string& why) -> std::unique_ptr<AudioBackend> {
             why = "no output";
             return nullptr;
         }},
        {"throws",
         [](std::string&) -> std::unique_ptr<AudioBackend> {
             throw std::runtime_error("no output");
         }},
    };
    for (const auto& c : cases) {
        CaptureLog log;
        bool gestured = false;
        GestureAudioBackend backend(c.open, [&] { return gestured; });
        backend.update();
        // No warning yet, because the opener must not even be tried before the gesture.
        EXPECT_TRUE(log.lines().empty()) << c.what;
        gestured = true;
        backend.update();
        // A second update after the failure: trying the opener again would log the warning twice
        // and break the count of 1 below.
        backend.update();
        ASSERT_NE(dynamic_cast<RecordingAudioBackend*>(backend.opened()), nullptr) << c.what;
        EXPECT_EQ(log.count(LogLevel::Warning, "No audio device: the game runs silent (no output)"),
                  1)
            << c.what;
    }
}

}  // namespace
}  // namespace engine
