/*
 * Logs play requests instead of sounding them, and tracks which sources have a clip running. No
 * clip ends by itself here: a source counts as playing until stop is called, looped or not.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <system_error>

namespace engine {

std::shared_ptr<AudioClip> RecordingAudioBackend::load(const std::filesystem::path& file,
                                                       std::string name) {
    std::error_code ec;
    // With the error code, a failed file check yields null instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    return std::make_shared<AudioClip>(AudioClip{std::move(name), file, nullptr});
}

void RecordingAudioBackend::playOneShot(int source, const AudioClip& clip, float volume) {
    played_.push_back({source, clip.name, volume, true, false});
}

void RecordingAudioBackend::play(int source, const AudioClip& clip, float volume, bool loop) {
    played_.push_back({source, clip.name, volume, false, loop});
    // Replaying on a busy source adds a log entry but no second listing.
    if (!isPlaying(source)) playing_.push_back(source);
}

void RecordingAudioBackend::stop(int source) {
    std::erase(playing_, source);
}

void RecordingAudioBackend::setVolume(int, float) {}

bool RecordingAudioBackend::isPlaying(int source) const {
    return std::find(playing_.begin(), playing_.end(), source) != playing_.end();
}

}  // namespace engine
