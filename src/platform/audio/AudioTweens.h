#pragma once
// A tween of an audio source's volume (fades of music and effects).
#include "platform/tween/Tween.h"

namespace engine {

class AudioSource;

Tween& tweenVolume(AudioSource& source, float to, float duration_s);

}  // namespace engine
