#pragma once
// The ready-steady-go countdown. Show() plays the three count sounds 0.9 s apart; the countdown
// animation on the view calls OnGo() at its end, and one second later (the go sound at half way)
// Go is raised and the match clock starts running.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/IReadySteadyGoView.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class ReadySteadyGoView : public engine::Component, public IReadySteadyGoView {
  public:
    static constexpr float kCountPeriod_s = 0.9f;
    static constexpr float kGoSoundDelay_s = 0.5f;
    static constexpr float kGoDelay_s = 0.5f;  // after the go sound

    // Set by the scene; `counts` holds the three count sounds.
    engine::Ref<engine::AudioSource> auddi;
    std::vector<std::shared_ptr<engine::AudioClip>> counts;
    std::shared_ptr<engine::AudioClip> Gosound;
    // The next count sound to play; counts up to 3 and stays there.
    std::int32_t playindex = 0;

    void Hide() override;
    void Show() override;
    ReadySteadyGoEvent& Go() override { return _go; }

    void playgogo();
    // Called by the countdown animation when it reaches its end.
    void OnGo();
    void GO2();
    void GO3();

  private:
    ReadySteadyGoEvent _go;
};

}  // namespace game
