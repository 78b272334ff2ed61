/*
 * Asks the engine's scene loader for the scene named in _bingoGameSceneName.
 */
#include "core/StartGameButtonView.h"

#include "platform/engine/Engine.h"

namespace game {

void StartGameButtonView::StartBingoGame() {
    engine().scenes().load(_bingoGameSceneName);
}

}  // namespace game
