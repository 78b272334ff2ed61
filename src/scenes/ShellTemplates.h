#pragma once
// The app shell's pieces of the match scene: the match music, the audio levels (`audiomanager`,
// over the music and the scene's effects players) and the ads (`adsmanager`, which outlives the
// scene once it is the run's first). One batch.
#include <vector>

#include "platform/engine/Ref.h"

namespace qm {
class AudioSource;
class Scene;
}  // namespace qm

namespace quill {

class audiomanager;

struct MatchShell {
    qm::AudioSource& music;
    audiomanager& audio;
};

// `effects` are the scene's sound-effect players, whose level follows "sfx_volume".
MatchShell buildMatchShell(qm::Scene& scene, std::vector<qm::Ref<qm::AudioSource>> effects);

}  // namespace quill
