#pragma once
// The menu's settings panel: the same controls as the match's, with plain 0.2 s steps; it pauses
// nothing and resumes nothing.
#include "shell/LevelsPanelBase.h"

namespace game {

class SettingsPamel2 : public LevelsPanelBase {
  protected:
    float stepDuration() const override { return kStep_s; }
    void openingEnd() override;
    void closingStart() override;
};

}  // namespace game
