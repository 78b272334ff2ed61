#pragma once
// A button's click handler that loads the match scene, replacing the current one.
#include <string>

#include "platform/engine/Component.h"

namespace game {

class StartGameButtonView : public engine::Component {
  public:
    // Set by the scene.
    std::string _bingoGameSceneName = "PlumoraScene";

    void StartBingoGame();
};

}  // namespace game
