#pragma once
// DeferredAudioBackend: a backend that is slow to open (a sound device probe) opened on a worker
// thread, so the game's first frame does not wait for it. Until it is open, clips are handed out
// at once and decoded into the same clip objects by the worker once the device is open; every call
// is kept, in order, and made the frame it opens: early sounds start late, none is lost. The
// opener and the decoding run alone on the worker, which shares nothing else with the main thread
// (for SDL: start no other subsystem while it runs); the main thread uses the backend only after.
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/LateAudioBackend.h"

namespace engine {

class DeferredAudioBackend : public LateAudioBackend {
  public:
    // Returns the open backend, or null with `failure` saying why; then the game runs silent.
    using Opener = std::function<std::unique_ptr<AudioBackend>(std::string& failure)>;

    // Runs on the worker after its last look for clips to decode, just before the hand-over is
    // ready: tests hold the worker there to ask for a clip at that very moment.
    using LastLook = std::function<void()>;

    explicit DeferredAudioBackend(Opener open, LastLook afterLastLook = {});
    ~DeferredAudioBackend() override;  // waits for the opener

    std::shared_ptr<AudioClip> load(const std::filesystem::path& file, std::string name) override;
    void update() override;

    // Blocks until the opener is done and its backend has taken over (tests, shutdown).
    void waitUntilOpen();

  private:
    struct Opened {
        std::unique_ptr<AudioBackend> backend;
        std::string failure;
    };

    // Takes the opened backend over when the opener is done; true once open.
    bool adopt(bool wait);
    bool openNow() override { return adopt(false); }
    static void decode(AudioBackend& backend, AudioClip& clip);

    LastLook afterLastLook_;
    // Handed out before the backend opened and not yet decoded; the worker takes them as it goes.
    std::mutex clipsMutex_;
    std::vector<std::shared_ptr<AudioClip>> clips_;
    // Last: the worker starts once everything it uses is built, and is waited for first.
    std::future<Opened> opening_;
};

}  // namespace engine
