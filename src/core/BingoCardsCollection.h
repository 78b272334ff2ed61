#pragma once
// The cards of the current match, process-wide (Default() is created on first use and outlives
// the scenes). Cards are held through Refs, so a destroyed card is never visited; ClearCollection
// empties the list between matches. After every bingo outcome of a card, once every card is
// finished, AllCardsFinishToPlay is raised with the number of winners.
#include <vector>

#include "core/IBingoCardsCollection.h"

namespace quill {

class BingoCardsCollection : public IBingoCardsCollection {
  public:
    static BingoCardsCollection& Default();

    BingoCardsCollection(const BingoCardsCollection&) = delete;
    BingoCardsCollection& operator=(const BingoCardsCollection&) = delete;

    // Subscribes once to each of the card's two outcome events, then appends it.
    void AddCard(qm::Ref<IBingoCardViewController> cardView) override;
    void ClearCollection() override;
    void DisableAllCards() override;
    void EnableAllCards() override;
    AllCardsFinishToPlayEvent& AllCardsFinishToPlay() override { return _allCardsFinishToPlay; }

  private:
    BingoCardsCollection() = default;
    void OnCardStateChanged(IBingoCardViewController& sender, const EventArgs& e);

    std::vector<qm::Ref<IBingoCardViewController>> _bingoCards;
    AllCardsFinishToPlayEvent _allCardsFinishToPlay;
};

}  // namespace quill
