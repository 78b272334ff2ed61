/*
 * Hands the configured scene name to the engine's scene loader.
 */
#include "core/StartGameButtonView.h"

#include "platform/engine/Engine.h"

namespace quill {

void StartGameButtonView::StartBingoGame() {
    engine().scenes().load(_bingoGameSceneName);
}

}  // namespace quill
