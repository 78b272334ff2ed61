#pragma once
// SdlAudioBackend: sound through SDL2_mixer. Clips are decoded whole (WAV, OGG); one-shots take
// any free channel and overlap; each source plays its own clip on a channel it keeps while the
// clip sounds. Volumes are 0..1. A WAV in another format than the mix's keeps the file's samples
// and is converted each time it plays, into a buffer of a pool that grows only when more such
// clips sound at once than ever before.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/backend/sdl/SdlSubsystem.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
  public:
    // Throws std::runtime_error when no audio device opens.
    SdlAudioBackend();
    ~SdlAudioBackend() override;

    // The real backend, or the silent recording one (saying so once in the log) when there is
    // no usable device: none found, or SDL's dummy or disk drivers.
    static std::unique_ptr<AudioBackend> openOrSilent();
    // The same, opened without holding up the first frame. On the desktop on a worker thread
    // (DeferredAudioBackend, SdlAudioOpening.cpp): the device probe takes tens of milliseconds the
    // first frame need not wait for; call it once SDL's other subsystems are up, as SDL's init
    // counters are not safe against a second thread starting one. In the browser, which has no
    // threads and allows sound only after a gesture, on the first touch, click or key
    // (GestureAudioBackend, platform/web/BrowserAudioOpening.cpp).
    static std::unique_ptr<AudioBackend> openInBackground();
    // The real backend, or null with `failure` saying why (nothing logged).
    static std::unique_ptr<AudioBackend> tryOpen(std::string& failure);

    std::shared_ptr<AudioClip> load(const std::filesystem::path& file, std::string name) override;
    void playOneShot(int source, const AudioClip& clip, float volume) override;
    void play(int source, const AudioClip& clip, float volume, bool loop) override;
    void stop(int source) override;
    void setVolume(int source, float volume) override;
    bool isPlaying(int source) const override;

    // What is sounding now: channels in use, and a source's channel volume (-1 when silent).
    int channelsPlaying() const;
    float channelVolume(int source) const;
    // Conversion buffers the pool holds.
    int conversionBuffers() const { return static_cast<int>(conversions_.size()); }

  private:
    struct Conversion;

    Conversion& freeConversion();
    int freeChannel();  // -1 when every channel there may be is busy
    int startChannel(const AudioClip& clip, float volume, int loops);
    int channelOf(int source) const;  // -1 when the source has none now

    SdlSubsystem audio_;
    std::vector<int> owners_;  // per channel: the source playing on it, 0 for a one-shot
    std::unordered_map<int, int> channels_;  // source -> the channel it last played on
    std::unordered_map<int, float> volumes_;
    // Each kept by pointer: a channel plays from its chunk while the pool grows.
    std::vector<std::unique_ptr<Conversion>> conversions_;
    size_t largestConversion_ = 0;  // bytes the longest converted clip loaded needs
};

}  // namespace engine
