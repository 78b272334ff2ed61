#pragma once
// AudioBackend: what actually makes sound. Sources are numbered by the AudioSystem; one-shot
// plays overlap whatever is sounding. RecordingAudioBackend is silent and keeps a record.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Decodes a file; null when it cannot be read.
    virtual std::shared_ptr<AudioClip> load(const std::filesystem::path& file,
                                            std::string name) = 0;
    virtual void playOneShot(int source, const AudioClip& clip, float volume) = 0;
    virtual void play(int source, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int source) = 0;
    virtual void setVolume(int source, float volume) = 0;
    virtual bool isPlaying(int source) const = 0;
    virtual void release(int source) { stop(source); }
    // Once a frame, from the engine: a backend that finishes work over time does it here.
    virtual void update() {}
};

class RecordingAudioBackend : public AudioBackend {
  public:
    struct Played {
        int source;
        std::string clip;
        float volume;
        bool oneShot;
        bool loop;
    };

    std::shared_ptr<AudioClip> load(const std::filesystem::path& file, std::string name) override;
    void playOneShot(int source, const AudioClip& clip, float volume) override;
    void play(int source, const AudioClip& clip, float volume, bool loop) override;
    void stop(int source) override;
    void setVolume(int source, float volume) override;
    bool isPlaying(int source) const override;

    const std::vector<Played>& played() const { return played_; }
    void clear() { played_.clear(); }

  private:
    std::vector<Played> played_;
    std::vector<int> playing_;  // sources with a non-one-shot clip running
};

}  // namespace engine
