/*
 * Records sound calls while there is no device and later makes them on one in the same order.
 * Clips handed out are remembered by address, so a recorded call shares the object whose data is
 * filled in later. A shadow backend follows play, stop and release to answer isPlaying()
 * meanwhile.
 */
#include "platform/audio/KeptAudioCalls.h"

#include <algorithm>

namespace engine {

std::shared_ptr<AudioClip> KeptAudioCalls::handOut(const std::filesystem::path& file,
                                                   std::string name) {
    auto clip = shadow_.load(file, std::move(name));
    if (clip) handedOut_.push_back(clip);
    return clip;
}

std::shared_ptr<AudioClip> KeptAudioCalls::keep(const AudioClip& clip) {
    // One of ours: the call plays the clip whose sound is filled in later, not a copy of it now.
    const auto own = std::find_if(handedOut_.begin(), handedOut_.end(),
                                  [&](const auto& c) { return c.get() == &clip; });
    if (own != handedOut_.end()) return *own;
    // Not one of ours (loaded elsewhere): a copy keeps what it has.
    return std::make_shared<AudioClip>(clip);
}

void KeptAudioCalls::playOneShot(int source, const AudioClip& clip, float volume) {
    // One-shots skip the shadow, so they never count as playing here.
    calls_.push_back({Call::OneShot, source, keep(clip), volume, false});
}

void KeptAudioCalls::play(int source, const AudioClip& clip, float volume, bool loop) {
    shadow_.play(source, clip, volume, loop);
    calls_.push_back({Call::Play, source, keep(clip), volume, loop});
}

void KeptAudioCalls::stop(int source) {
    shadow_.stop(source);
    // Only OneShot and Play carry a clip; makeOn() dereferences it for those two kinds alone.
    calls_.push_back({Call::Stop, source, nullptr, 0, false});
}

void KeptAudioCalls::setVolume(int source, float volume) {
    calls_.push_back({Call::SetVolume, source, nullptr, volume, false});
}

void KeptAudioCalls::release(int source) {
    shadow_.stop(source);
    calls_.push_back({Call::Release, source, nullptr, 0, false});
}

// `real` must not pass these calls back here: appending to calls_ would invalidate the loop over
// it. A kept play, setVolume and stop of source 1 are all made, in that order, even though the
// sound ends at once.
void KeptAudioCalls::makeOn(AudioBackend& real) {
    for (const Call& c : calls_) {
        switch (c.kind) {
            case Call::OneShot:
                real.playOneShot(c.source, *c.clip, c.volume);
                break;
            case Call::Play:
                real.play(c.source, *c.clip, c.volume, c.loop);
                break;
            case Call::Stop:
                real.stop(c.source);
                break;
            case Call::SetVolume:
                real.setVolume(c.source, c.volume);
                break;
            case Call::Release:
                real.release(c.source);
                break;
        }
    }
    clear();
}

// Clips handed out before this are no longer recognised by keep(), which would copy them.
void KeptAudioCalls::clear() {
    calls_.clear();
    calls_.shrink_to_fit();
    handedOut_.clear();
    shadow_.clear();
}

}  // namespace engine
