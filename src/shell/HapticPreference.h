#pragma once
// Puts the stored haptics choice on the haptics switch as the scene starts, so a player who
// turned haptics off feels nothing even before a settings panel has been shown in this run.
#include "platform/engine/Component.h"

namespace game {

class HapticPreference : public engine::Component {
  protected:
    void onCreate() override;
};

}  // namespace game
