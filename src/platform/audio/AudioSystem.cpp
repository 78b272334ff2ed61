/*
 * Puts a recording backend in place of a null one, before the clip loader binds to it.
 */
#include "platform/audio/AudioSystem.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, std::filesystem::path assetsRoot)
    : backend_(backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>()),
      resources_(*backend_, assetsRoot.empty() ? Resources::defaultRoot() : std::move(assetsRoot)) {
}

}  // namespace engine
