#pragma once
// The menu's director: frame pacing, the title's opening (a second's wait in real time, then a
// fade-and-drop, then its sound and particles) and the play button, which fades the music out
// and hands over to the tournament platform's lobby.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/Haptics.h"

namespace engine {
struct AudioClip;
class AudioSource;
class CanvasGroup;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

class MenuManager : public engine::Component {
  public:
    static constexpr const char* kLobbyMusic = "bgmusic.wav";

    engine::RectTransform* image2 = nullptr;
    engine::CanvasGroup* image2alpha = nullptr;
    engine::AudioSource* audiooo = nullptr;
    std::shared_ptr<engine::AudioClip> sound2;
    std::shared_ptr<engine::AudioClip> buttonsound;
    engine::AudioSource* bgmusic = nullptr;
    engine::HapticClip hapticc;
    engine::SceneObject* particless = nullptr;

    void animarion2();
    void animarion3();
    void particlessenable();
    void playaudio();
    void FadeOutAudio();
    void PressPlayButton();
    void loadtreasures();

  protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace game
