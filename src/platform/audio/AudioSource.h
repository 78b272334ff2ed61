#pragma once
// AudioSource: a player on a scene object. play() runs its own clip (replacing what it played),
// playOneShot() overlaps anything sounding; volume is 0..1 and applies to what plays next and to
// the running clip.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void setVolume(float volume);
    void play();
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    void stop();
    bool isPlaying() const;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    int source_ = 0;
    float volume_ = 1;
};

}  // namespace engine
