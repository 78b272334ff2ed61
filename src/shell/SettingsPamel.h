#pragma once
// The match's settings panel: opening it pauses the match (time scale 0, the clock stopped, the
// power-up countdowns held), closing it puts back the time scale and the clock state that held
// when it paused, so a panel opened during the start sequence, the tutorial or a power-up's
// pause resumes nothing behind them; a power-up that ended meanwhile resumes at the game speed.
// Its steps take 0.2 s of real time at any game speed and none while the game stands still; a
// step counts real time, so a power-up pausing the game under an opening panel cannot freeze it
// half open. It can also end the match.
#include "shell/LevelsPanelBase.h"

namespace game {

class SettingsPamel : public LevelsPanelBase {
  public:
    static constexpr float kEndMatchDelay_s = 0.5f;

    // The end-match button: play resumes at the game speed, the panel closes, and the match
    // ends half a second of game time later.
    void endgame();

    bool pausedByPanel() const { return paused_; }

    // Pauses the match at once and opens the panel (the window lost focus: nothing may run on
    // unseen while the panel grows). A match that stands still with nothing counting (the
    // tutorial) is left as it is; a power-up's countdown counts, and is held.
    void pauseAndShow();

  protected:
    float stepDuration() const override;
    bool stepsOnRealTime() const override { return true; }
    void openingEnd() override;
    void closingStart() override;

  private:
    void pause();

    bool paused_ = false;
    float heldTimeScale_ = 1;
    bool heldTimerRunning_ = false;
};

}  // namespace game
