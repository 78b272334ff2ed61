#include "platform/audio/DeferredAudioBackend.h"

#include <chrono>
#include <exception>

#include "platform/log/Log.h"

namespace engine {

DeferredAudioBackend::DeferredAudioBackend(Opener open, LastLook afterLastLook)
    : afterLastLook_(std::move(afterLastLook)),
      opening_(std::async(std::launch::async, [this, open = std::move(open)] {
          Opened result;
          try {
              result.backend = open(result.failure);
          } catch (const std::exception& e) {
              result.backend.reset();
              result.failure = e.what();
          }
          if (!result.backend) return result;
          // Decoding takes as long as the probe: it too stays off the main thread. Clips
          // handed out meanwhile are taken in turn; any later ones are decoded at the hand-over.
          for (;;) {
              std::vector<std::shared_ptr<AudioClip>> batch;
              {
                  const std::lock_guard lock(clipsMutex_);
                  batch.swap(clips_);
              }
              if (batch.empty()) break;
              for (const std::shared_ptr<AudioClip>& clip : batch)
                  decode(*result.backend, *clip);
          }
          if (afterLastLook_) afterLastLook_();
          return result;
      })) {}

DeferredAudioBackend::~DeferredAudioBackend() {
    if (!opening_.valid()) return;
    opening_.wait();
    // Never taken over: the sounds this holds go before the device they were decoded for.
    kept_.clear();
    clips_.clear();
}

void DeferredAudioBackend::decode(AudioBackend& backend, AudioClip& clip) {
    if (const auto decoded = backend.load(clip.file, clip.name)) clip.data = decoded->data;
}

bool DeferredAudioBackend::adopt(bool wait) {
    if (real_) return true;
    if (!opening_.valid()) return false;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    Opened result = opening_.get();
    if (result.backend) {
        real_ = std::move(result.backend);
    } else {
        // Logged here, on the main thread, as the synchronous open would have.
        Log::warning("No audio device: the game runs silent (" + result.failure + ")");
        real_ = std::make_unique<RecordingAudioBackend>();
    }
    // Clips handed out after the worker's last look get their sound in place now.
    std::vector<std::shared_ptr<AudioClip>> rest;
    {
        const std::lock_guard lock(clipsMutex_);
        rest.swap(clips_);
    }
    for (const std::shared_ptr<AudioClip>& clip : rest)
        decode(*real_, *clip);
    kept_.makeOn(*real_);
    return true;
}

void DeferredAudioBackend::waitUntilOpen() {
    adopt(true);
}

void DeferredAudioBackend::update() {
    if (adopt(false)) real_->update();
}

std::shared_ptr<AudioClip> DeferredAudioBackend::load(const std::filesystem::path& file,
                                                      std::string name) {
    if (adopt(false)) return real_->load(file, std::move(name));
    auto clip = kept_.handOut(file, std::move(name));
    if (clip) {
        const std::lock_guard lock(clipsMutex_);
        clips_.push_back(clip);
    }
    return clip;
}

}  // namespace engine
