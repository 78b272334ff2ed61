#pragma once
// The app shell's pieces of the match scene: the match music, the audio levels (`audiomanager`,
// over the music and the scene's effects players) and the ads (`adsmanager`, which outlives the
// scene once it is the run's first). One batch.
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

namespace game {

class audiomanager;

struct MatchShell {
    engine::AudioSource& music;
    audiomanager& audio;
};

// `effects` are the scene's sound-effect players, whose level follows "sfx_volume".
MatchShell buildMatchShell(engine::Scene& scene,
                           std::vector<engine::Ref<engine::AudioSource>> effects);

}  // namespace game
