#pragma once
// BrowserVibration: haptic clips as the phone's vibration (the Vibration API), each as long as
// its clip (the API has no strength to set); nothing where the browser cannot vibrate (said once
// in the log). Browsers vibrate only after the player's first tap.
#include "platform/services/Haptics.h"

namespace engine {

class BrowserVibration : public Haptics {
  protected:
    void playClip(const HapticClip& clip) override;

  private:
    bool toldUnavailable_ = false;
};

}  // namespace engine
