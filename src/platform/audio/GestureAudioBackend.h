#pragma once
// GestureAudioBackend: a sound device that may open only once the player has touched, clicked or
// pressed a key (a browser's rule), in a program with no threads. Until then every call is kept,
// in order, and clips are handed out at once without sound. The first frame after `gestured()`
// says yes, the device opens and the kept calls are made: early sounds start late, none is lost.
// Decoding never holds a frame up: clips wait undecoded, before and after the open, and one is
// decoded each frame; a clip asked to sound before its turn is decoded first, alone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/KeptAudioCalls.h"

namespace engine {

class GestureAudioBackend : public AudioBackend {
  public:
    // Returns the open backend, or null with `failure` saying why; then the game runs silent.
    using Opener = std::function<std::unique_ptr<AudioBackend>(std::string& failure)>;

    GestureAudioBackend(Opener open, std::function<bool()> gestured);

    std::shared_ptr<AudioClip> load(const std::filesystem::path& file, std::string name) override;
    void playOneShot(int source, const AudioClip& clip, float volume) override;
    void play(int source, const AudioClip& clip, float volume, bool loop) override;
    void stop(int source) override;
    void setVolume(int source, float volume) override;
    bool isPlaying(int source) const override;
    void release(int source) override;
    void update() override;

    // The backend that plays, once open; null before.
    AudioBackend* opened() const { return real_.get(); }
    // Clips handed out and not yet decoded.
    std::size_t undecoded() const { return undecoded_.size(); }

  private:
    void decode(const AudioClip& clip);

    Opener open_;
    std::function<bool()> gestured_;
    std::unique_ptr<AudioBackend> real_;
    KeptAudioCalls kept_;
    std::vector<std::shared_ptr<AudioClip>> undecoded_;  // in the order they were loaded
};

}  // namespace engine
