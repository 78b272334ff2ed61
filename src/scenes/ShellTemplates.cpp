/*
 * Adds the looping match music, the ads manager and the audio manager to the scene in one batch,
 * and returns references to the music and the audio manager, which belong to their scene objects.
 */
#include "scenes/ShellTemplates.h"

#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "shell/adsmanager.h"
#include "shell/audiomanager.h"

namespace game {

MatchShell buildMatchShell(engine::Scene& scene,
                           std::vector<engine::Ref<engine::AudioSource>> effects) {
    engine::Scene::Batch batch(scene);
    auto& music = scene.create({.name = "MatchMusic"}).add<engine::AudioSource>();
    music.clip = scene.engine().audio().resources().loadClip("Music/loop");
    music.loop = true;
    music.playOnAwake = true;

    // First, so the service is initialising when the audio manager asks for the interstitial.
    scene.create({.name = "adsmanager"}).add<adsmanager>();

    auto& audio = scene.create({.name = "audiomanager"}).add<audiomanager>();
    audio.bgmusic = music;
    // The list is moved, not copied, so `effects` must not be read after this line.
    audio.sfxaudios = std::move(effects);
    return {music, audio};
}

}  // namespace game
