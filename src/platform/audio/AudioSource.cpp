/*
 * Forwards playback to the engine's audio backend under a source number obtained at creation.
 * Until then the number is 0, and play, stop and volume calls skip the backend.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace engine {

void AudioSource::onCreate() {
    source_ = engine().audio().newSource();
}

void AudioSource::onEnable() {
    // A clip set to play on awake starts again at each enable, because disabling stops it.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    engine().audio().backend().release(source_);
}

void AudioSource::setVolume(float volume) {
    // Stored even before creation, so the first play uses it.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (source_ != 0) engine().audio().backend().setVolume(source_, volume_);
}

void AudioSource::play() {
    if (!clip || source_ == 0) return;
    engine().audio().backend().play(source_, *clip, volume_, loop);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || source_ == 0) return;
    // The product is not clamped: volume 0.5 with scale 0.5 plays at 0.25.
    engine().audio().backend().playOneShot(source_, *oneShot, volume_ * volumeScale);
}

void AudioSource::stop() {
    if (source_ != 0) engine().audio().backend().stop(source_);
}

bool AudioSource::isPlaying() const {
    return source_ != 0 && engine().audio().backend().isPlaying(source_);
}

}  // namespace engine
