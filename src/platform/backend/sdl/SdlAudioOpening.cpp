// The desktop opens its sound device on a worker thread, beside the first frames.
#include "platform/audio/DeferredAudioBackend.h"
#include "platform/backend/sdl/SdlAudioBackend.h"

namespace engine {

std::unique_ptr<AudioBackend> SdlAudioBackend::openInBackground() {
    return std::make_unique<DeferredAudioBackend>(&SdlAudioBackend::tryOpen);
}

}  // namespace engine
