#pragma once
// Every card of the current match, switched together, and the event raised (the collection as
// sender) each time a card's bingo outcome finds every card finished.
#include "core/AllCardsFinishToPlayEventArgs.h"
#include "core/IBingoCardViewController.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace game {

class IBingoCardsCollection;

using AllCardsFinishToPlayEvent =
    engine::Event<IBingoCardsCollection& /*sender*/, const AllCardsFinishToPlayEventArgs&>;
using AllCardsFinishToPlayEventHandler = AllCardsFinishToPlayEvent::Handler;

class IBingoCardsCollection {
  public:
    virtual ~IBingoCardsCollection() = default;

    virtual void AddCard(engine::Ref<IBingoCardViewController> cardView) = 0;
    virtual void ClearCollection() = 0;
    virtual void DisableAllCards() = 0;
    virtual void EnableAllCards() = 0;
    virtual AllCardsFinishToPlayEvent& AllCardsFinishToPlay() = 0;
};

}  // namespace game
