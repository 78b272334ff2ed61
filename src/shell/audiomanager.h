#pragma once
// The match scene's audio levels: on start it applies the stored "music_volume" to the music and
// "sfx_volume" to every effects source, and records whether the match is a practice match
// (`iscashhh` false), in which case it has the interstitial loaded. The settings panels call
// adjustmusic / adjustsfx after a save.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class audiomanager : public engine::Component {
  public:
    // Set by the scene.
    engine::Ref<engine::AudioSource> bgmusic;
    std::vector<engine::Ref<engine::AudioSource>> sfxaudios;

    // The levels last applied.
    float musicvolume = 1;
    float sfxvolume = 1;

    // The match scene's manager; a newly loaded scene's becomes it once the old one is gone.
    inline static engine::Ref<audiomanager> instance;

    // False exactly when the platform says the match is a practice match (known on start).
    bool iscashhh = true;

    void adjustmusic();
    void adjustsfx();

  protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace game
