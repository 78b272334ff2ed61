/*
 * Holds sound back until the gesture callback says yes; update() then opens the device, replays
 * the kept calls and decodes one waiting clip per frame. load() queues clips undecoded, and
 * decode() takes them out, in turn or just before one sounds.
 */
#include "platform/audio/GestureAudioBackend.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/log/Log.h"

namespace engine {

GestureAudioBackend::GestureAudioBackend(Opener open, std::function<bool()> gestured)
    : open_(std::move(open)), gestured_(std::move(gestured)) {}

void GestureAudioBackend::update() {
    if (!real_) {
        if (!gestured_()) return;
        std::string failure;
        try {
            // Once real_ is set, openNow() is true, so calls replayed through this object reach
            // the device instead of being kept again.
            real_ = open_(failure);
        } catch (const std::exception& e) {
            real_.reset();
            failure = e.what();
        }
        if (!real_) {
            Log::warning("No audio device: the game runs silent (" + failure + ")");
            real_ = std::make_unique<RecordingAudioBackend>();
        }
        // The clips the kept calls play first, so that each sounds as it was asked to.
        kept_.makeOn(*this);
    }
    if (!undecoded_.empty()) decode(*undecoded_.front());
    real_->update();
}

void GestureAudioBackend::decode(const AudioClip& clip) {
    const auto it = std::find_if(undecoded_.begin(), undecoded_.end(),
                                 [&](const auto& c) { return c.get() == &clip; });
    // Already decoded, or not loaded through here.
    if (it == undecoded_.end()) return;
    const std::shared_ptr<AudioClip> waiting = *it;
    // Erased before decoding, so a clip that fails to load stays silent and is not tried again.
    undecoded_.erase(it);
    if (const auto decoded = real_->load(waiting->file, waiting->name))
        waiting->data = decoded->data;
}

std::shared_ptr<AudioClip> GestureAudioBackend::load(const std::filesystem::path& file,
                                                     std::string name) {
    // Unreadable files are none now, as they would be once decoded.
    std::shared_ptr<AudioClip> clip = real_ ? RecordingAudioBackend().load(file, std::move(name))
                                            : kept_.handOut(file, std::move(name));
    if (clip) undecoded_.push_back(clip);
    return clip;
}

}  // namespace engine
