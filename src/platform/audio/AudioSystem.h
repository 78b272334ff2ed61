#pragma once
// AudioSystem: the engine's sound, a backend plus the Resources that load clips for it.
// Hands out source numbers to AudioSource components.
#include <filesystem>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Resources.h"

namespace engine {

class AudioSystem {
  public:
    AudioSystem(std::unique_ptr<AudioBackend> backend, std::filesystem::path assetsRoot);

    AudioBackend& backend() { return *backend_; }
    Resources& resources() { return resources_; }
    int newSource() { return nextSource_++; }
    // The silent backend's record, or null when a real backend plays.
    RecordingAudioBackend* recording() {
        return dynamic_cast<RecordingAudioBackend*>(backend_.get());
    }

  private:
    std::unique_ptr<AudioBackend> backend_;
    Resources resources_;
    int nextSource_ = 1;
};

}  // namespace engine
