#pragma once
// The dialog manager as the game controller asks it: show the card-count dialog and call
// `resultCallback` with the chosen layout once the player (or the dialog itself) has chosen.
#include <functional>

#include "core/BingoCardsLayout.h"

namespace game {

class IDialogManager {
  public:
    using CountOfCardsSelectedCallback = std::function<void(BingoCardsLayout)>;

    virtual ~IDialogManager() = default;
    virtual void ShowSelectCardsCountDialog(CountOfCardsSelectedCallback resultCallback) = 0;
};

}  // namespace game
