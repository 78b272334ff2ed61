#include "platform/audio/DeferredAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/log/Log.h"
#include "support/TempAssets.h"

namespace engine {
namespace {

// A device that decodes: each clip's data says which file it came from; it notes the threads.
class DecodingBackend : public RecordingAudioBackend {
  public:
    std::vector<std::thread::id> decodedOn;
    std::shared_ptr<AudioClip> load(const std::filesystem::path& file, std::string name) override {
        decodedOn.push_back(std::this_thread::get_id());
        auto clip = RecordingAudioBackend::load(file, std::move(name));
        if (clip) clip->data = std::make_shared<std::string>(file.string());
        return clip;
    }
};

// The opener waits for the test to let it finish, as a slow device probe would.
class DeferredAudioBackendTest : public ::testing::Test {
  protected:
    TempAssets assets;
    std::promise<void> release;
    DecodingBackend* device = nullptr;
    std::unique_ptr<DeferredAudioBackend> backend =
        std::make_unique<DeferredAudioBackend>([this, ready = release.get_future().share()](
                                                   std::string&) -> std::unique_ptr<AudioBackend> {
            ready.wait();
            auto d = std::make_unique<DecodingBackend>();
            device = d.get();
            return d;
        });

    std::filesystem::path clipFile(const char* name) {
        assets.addClip(name);
        return assets.root() / (std::string(name) + ".wav");
    }
    ~DeferredAudioBackendTest() override {
        if (!released) release.set_value();  // a failed test must not leave the probe waiting
    }
    bool released = false;
    void open() {
        released = true;
        release.set_value();
        backend->waitUntilOpen();
        ASSERT_NE(device, nullptr);
    }
};

TEST_F(DeferredAudioBackendTest, CallsMadeBeforeTheDeviceOpensPlayInTheirOrderOnceItDoes) {
    const auto music = backend->load(clipFile("Music/bg"), "Music/bg");
    const auto three = backend->load(clipFile("Sounds/three"), "Sounds/three");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(three, nullptr);
    backend->play(1, *music, 0.5f, true);
    backend->playOneShot(2, *three, 0.8f);
    backend->setVolume(1, 0.25f);
    backend->update();  // the probe is still running: nothing is lost meanwhile
    EXPECT_TRUE(backend->isPlaying(1)) << "the music counts as playing while it waits";
    EXPECT_EQ(backend->opened(), nullptr);

    open();
    const auto& played = device->played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "Music/bg");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[1].clip, "Sounds/three");
    EXPECT_TRUE(played[1].oneShot);
    EXPECT_FLOAT_EQ(played[1].volume, 0.8f);
    EXPECT_TRUE(backend->isPlaying(1));
    // The clips handed out early now carry the device's sound, in the same objects.
    ASSERT_NE(three->data, nullptr);
    EXPECT_EQ(*std::static_pointer_cast<std::string>(three->data), three->file.string());
    ASSERT_EQ(device->decodedOn.size(), 2u);
    EXPECT_TRUE(device->decodedOn[0] != std::this_thread::get_id()) << "decoded on the main thread";

    // From now on calls go straight through.
    backend->stop(1);
    EXPECT_FALSE(backend->isPlaying(1));
    const auto late = backend->load(clipFile("Sounds/go"), "Sounds/go");
    ASSERT_NE(late, nullptr);
    EXPECT_NE(late->data, nullptr);
}

// The worker is decoding the clips when the game asks for one to play: the kept call must play
// the clip the worker fills in, not a silent copy of it.
TEST(DeferredAudioBackend, ASoundAskedForWhileItsClipIsBeingDecodedPlaysThatClip) {
    struct SlowDecoder : RecordingAudioBackend {
        std::shared_future<void> go;
        std::promise<void>* decoding = nullptr;
        std::vector<bool> playedWithSound;
        std::shared_ptr<AudioClip> load(const std::filesystem::path& file,
                                        std::string name) override {
            decoding->set_value();
            go.wait();
            auto clip = RecordingAudioBackend::load(file, std::move(name));
            if (clip) clip->data = std::make_shared<int>(1);
            return clip;
        }
        void playOneShot(int source, const AudioClip& clip, float volume) override {
            playedWithSound.push_back(clip.data != nullptr);
            RecordingAudioBackend::playOneShot(source, clip, volume);
        }
    };
    TempAssets assets;
    assets.addClip("Sounds/three");
    std::promise<void> go, decoding, asked;
    SlowDecoder* device = nullptr;
    DeferredAudioBackend backend(
        [&, asked = asked.get_future().share()](std::string&) -> std::unique_ptr<AudioBackend> {
            // Open only once the clip was asked for: a device open before that would decode it on
            // the main thread, which then waits for itself.
            asked.wait();
            auto d = std::make_unique<SlowDecoder>();
            d->go = go.get_future().share();
            d->decoding = &decoding;
            device = d.get();
            return d;
        });
    const auto three = backend.load(assets.root() / "Sounds" / "three.wav", "Sounds/three");
    asked.set_value();
    ASSERT_NE(three, nullptr);
    decoding.get_future().wait();  // the worker has taken the clip and is decoding it
    backend.playOneShot(1, *three, 1);
    go.set_value();
    backend.waitUntilOpen();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->playedWithSound, std::vector<bool>{true});
}

// The worker has looked for clips a last time and found none, but the hand-over has not come: a
// clip asked for now is the hand-over's to decode, or it stays silent for the whole run.
TEST(DeferredAudioBackend, AClipAskedForAfterTheWorkersLastLookIsDecodedAtTheHandOver) {
    TempAssets assets;
    assets.addClip("Sounds/go");
    std::promise<void> looked, asked;
    DeferredAudioBackend backend(
        [](std::string&) -> std::unique_ptr<AudioBackend> {
            return std::make_unique<DecodingBackend>();
        },
        [&looked, asked = asked.get_future().share()] {
            looked.set_value();
            asked.wait();
        });
    looked.get_future().wait();
    const auto go = backend.load(assets.root() / "Sounds" / "go.wav", "Sounds/go");
    EXPECT_EQ(backend.opened(), nullptr) << "asked for after the hand-over";
    asked.set_value();
    ASSERT_NE(go, nullptr);
    backend.waitUntilOpen();
    ASSERT_NE(go->data, nullptr) << "never decoded";
    EXPECT_EQ(*std::static_pointer_cast<std::string>(go->data), go->file.string());
}

TEST_F(DeferredAudioBackendTest, StoppedOrReleasedBeforeTheOpenStaysSilent) {
    const auto music = backend->load(clipFile("Music/bg"), "Music/bg");
    backend->play(1, *music, 1, true);
    backend->stop(1);
    backend->play(2, *music, 1, true);
    backend->release(2);
    EXPECT_FALSE(backend->isPlaying(1));
    EXPECT_FALSE(backend->isPlaying(2));
    open();
    EXPECT_FALSE(device->isPlaying(1));
    EXPECT_FALSE(device->isPlaying(2));
}

TEST_F(DeferredAudioBackendTest, AMissingFileIsNoClipBeforeAndAfterTheOpen) {
    EXPECT_EQ(backend->load(assets.root() / "nope.wav", "nope"), nullptr);
    open();
    EXPECT_EQ(backend->load(assets.root() / "nope.wav", "nope"), nullptr);
}

TEST(DeferredAudioBackend, NoDeviceRunsSilentAndSaysWhyOnceOnTheMainThread) {
    const struct {
        const char* what;
        DeferredAudioBackend::Opener open;
    } cases[] = {
        {"null",
         [](std::string& why) -> std::unique_ptr<AudioBackend> {
             why = "driver dummy";
             return nullptr;
         }},
        {"throws",
         [](std::string&) -> std::unique_ptr<AudioBackend> {
             throw std::runtime_error("driver dummy");
         }},
    };
    for (const auto& c : cases) {
        CaptureLog log;
        DeferredAudioBackend backend(c.open);
        backend.waitUntilOpen();
        ASSERT_NE(dynamic_cast<RecordingAudioBackend*>(backend.opened()), nullptr) << c.what;
        EXPECT_EQ(
            log.count(LogLevel::Warning, "No audio device: the game runs silent (driver dummy)"), 1)
            << c.what;
    }
}

TEST(DeferredAudioBackend, DestroyedBeforeTheDeviceOpensWaitsForTheProbe) {
    std::promise<void> started;
    bool finished = false;
    {
        DeferredAudioBackend backend([&](std::string&) -> std::unique_ptr<AudioBackend> {
            started.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
            return std::make_unique<RecordingAudioBackend>();
        });
        started.get_future().wait();
    }
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace engine
