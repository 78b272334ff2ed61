#pragma once
// When the window loses focus (minimised, another window on top, the phone's home button) the
// match pauses and its settings panel opens, so a match never runs on unseen; coming back leaves
// the panel open until the player resumes. A free daub's or a ball pick's countdown, which runs
// on real time while the game stands still, waits behind the panel too; a match that stands
// still with nothing counting (the tutorial) or has ended is left as it is. A bot resumes like
// a player, so a recorded match replays its pauses exactly.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class SettingsPamel;

class PauseOnFocusLoss : public engine::Component {
  public:
    engine::Ref<SettingsPamel> panel;

  protected:
    void onApplicationFocus(bool focused) override;
};

}  // namespace game
