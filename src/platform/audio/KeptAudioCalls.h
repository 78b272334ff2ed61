#pragma once
// KeptAudioCalls: what a sound backend that is not open yet was asked, kept in order to be made
// on the real one once it opens, so no early sound is lost (it starts late). Clips are handed out
// at once, without sound; the real backend fills their data in later. Until then isPlaying()
// answers as a silent backend would.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class KeptAudioCalls {
  public:
    // A clip with no sound yet; null when the file cannot be read (as it would be once open).
    std::shared_ptr<AudioClip> handOut(const std::filesystem::path& file, std::string name);

    void playOneShot(int source, const AudioClip& clip, float volume);
    void play(int source, const AudioClip& clip, float volume, bool loop);
    void stop(int source);
    void setVolume(int source, float volume);
    void release(int source);
    bool isPlaying(int source) const { return shadow_.isPlaying(source); }

    // Makes every kept call on `real`, in order, and forgets them and the clips handed out.
    void makeOn(AudioBackend& real);
    // Forgets them without playing (the sounds go before the device they were for).
    void clear();

  private:
    struct Call {
        enum Kind { OneShot, Play, Stop, SetVolume, Release } kind;
        int source;
        std::shared_ptr<AudioClip> clip;
        float volume;
        bool loop;
    };

    std::shared_ptr<AudioClip> keep(const AudioClip& clip);

    std::vector<std::shared_ptr<AudioClip>> handedOut_;
    std::vector<Call> calls_;
    RecordingAudioBackend shadow_;
};

}  // namespace engine
