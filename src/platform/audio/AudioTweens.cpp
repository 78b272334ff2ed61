/*
 * Fades a source's volume by tweening through its getter and setter.
 */
#include "platform/audio/AudioTweens.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

namespace engine {

// Both callbacks hold a raw pointer, so they must not run after the source is gone.
Tween& tweenVolume(AudioSource& source, float to, float duration_s) {
    AudioSource* p = &source;
    return source.engine().tweens().to<float>(
        source.life(), [p] { return p->volume(); }, [p](float v) { p->setVolume(v); }, to,
        duration_s);
}

}  // namespace engine
