#pragma once
// GestureAudioBackend: a sound device that may open only once the player has touched, clicked or
// pressed a key (a browser's rule), in a program with no threads. Until then every call is kept,
// in order, and clips are handed out at once without sound. The first frame after `gestured()`
// says yes, the device opens and the kept calls are made: early sounds start late, none is lost.
// Decoding never holds a frame up: clips wait undecoded, before and after the open, and one is
// decoded each frame; a clip asked to sound before its turn is decoded first, alone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/LateAudioBackend.h"

namespace engine {

class GestureAudioBackend : public LateAudioBackend {
  public:
    // Returns the open backend, or null with `failure` saying why; then the game runs silent.
    using Opener = std::function<std::unique_ptr<AudioBackend>(std::string& failure)>;

    GestureAudioBackend(Opener open, std::function<bool()> gestured);

    std::shared_ptr<AudioClip> load(const std::filesystem::path& file, std::string name) override;
    void update() override;

    // Clips handed out and not yet decoded.
    std::size_t undecoded() const { return undecoded_.size(); }

  private:
    void decode(const AudioClip& clip);
    // A clip asked to sound before its turn is decoded first, alone.
    void beforeSounding(const AudioClip& clip) override { decode(clip); }

    Opener open_;
    std::function<bool()> gestured_;
    std::vector<std::shared_ptr<AudioClip>> undecoded_;  // in the order they were loaded
};

}  // namespace engine
