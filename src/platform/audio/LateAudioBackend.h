#pragma once
// LateAudioBackend: what every backend that opens after the game has started shares. Until the
// real backend is open, each call is kept, in order (KeptAudioCalls), to be made on it once it
// opens; after, calls go straight to it. A subclass says when it is open (and may take it over
// right then) and may ready a clip before it sounds.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/KeptAudioCalls.h"

namespace engine {

class LateAudioBackend : public AudioBackend {
  public:
    void playOneShot(int source, const AudioClip& clip, float volume) override;
    void play(int source, const AudioClip& clip, float volume, bool loop) override;
    void stop(int source) override;
    void setVolume(int source, float volume) override;
    bool isPlaying(int source) const override;
    void release(int source) override;

    // The backend that plays, once open; null before.
    AudioBackend* opened() const { return real_.get(); }

  protected:
    // True once the real backend is open; asked before every call but isPlaying.
    virtual bool openNow() { return real_ != nullptr; }
    // Just before `clip` sounds on the open backend.
    virtual void beforeSounding(const AudioClip& /*clip*/) {}

    std::unique_ptr<AudioBackend> real_;
    KeptAudioCalls kept_;  // answers isPlaying until then
};

}  // namespace engine
