/*
 * Sends each call either to the kept list or to the real backend, depending on openNow().
 */
#include "platform/audio/LateAudioBackend.h"

namespace engine {

void LateAudioBackend::playOneShot(int source, const AudioClip& clip, float volume) {
    // openNow() may take the backend over and replay the kept calls right here, so this call still
    // comes after them.
    if (!openNow()) return kept_.playOneShot(source, clip, volume);
    beforeSounding(clip);
    real_->playOneShot(source, clip, volume);
}

void LateAudioBackend::play(int source, const AudioClip& clip, float volume, bool loop) {
    if (!openNow()) return kept_.play(source, clip, volume, loop);
    beforeSounding(clip);
    real_->play(source, clip, volume, loop);
}

void LateAudioBackend::stop(int source) {
    if (!openNow()) return kept_.stop(source);
    real_->stop(source);
}

void LateAudioBackend::setVolume(int source, float volume) {
    if (!openNow()) return kept_.setVolume(source, volume);
    real_->setVolume(source, volume);
}

bool LateAudioBackend::isPlaying(int source) const {
    // Looks at real_ directly: openNow() is not const, and a query should not trigger the
    // take-over.
    return real_ ? real_->isPlaying(source) : kept_.isPlaying(source);
}

void LateAudioBackend::release(int source) {
    if (!openNow()) return kept_.release(source);
    real_->release(source);
}

}  // namespace engine
