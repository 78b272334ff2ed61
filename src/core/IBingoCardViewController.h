#pragma once
// What the cards collection needs of a card: its two bingo outcome events (plain events, the card
// as sender), whether it counts as finished and as a winner, and switching its controls.
#include "core/EventArgs.h"
#include "platform/engine/Event.h"

namespace game {

class IBingoCardViewController;

using BingoCardStateEvent = engine::Event<IBingoCardViewController& /*sender*/, const EventArgs&>;

class IBingoCardViewController {
  public:
    virtual ~IBingoCardViewController() = default;

    virtual BingoCardStateEvent& BadBingoStated() = 0;
    virtual BingoCardStateEvent& WinBingoStated() = 0;
    virtual bool Finished() const = 0;
    virtual bool IsWinBingo() const = 0;
    virtual void DisableCard() = 0;
    virtual void EnableCard() = 0;
};

}  // namespace game
