#pragma once
// The cards of the current match, process-wide (Default() is created on first use and outlives
// the scenes). Cards are held through Refs and the list holds one match's cards: the first card
// of a new match finds the earlier match's cards destroyed and they are dropped before it is
// added, so no destroyed card is ever visited (ClearCollection empties the list at once). After
// every bingo outcome of a card, once every card is finished, AllCardsFinishToPlay is raised with
// the number of winners.
#include <cstddef>
#include <vector>

#include "core/IBingoCardsCollection.h"

namespace game {

class BingoCardsCollection : public IBingoCardsCollection {
  public:
    static BingoCardsCollection& Default();

    BingoCardsCollection(const BingoCardsCollection&) = delete;
    BingoCardsCollection& operator=(const BingoCardsCollection&) = delete;

    // Subscribes once to each of the card's two outcome events, then appends it; a card already
    // in the list keeps its one place (it would otherwise count twice as a winner).
    void AddCard(engine::Ref<IBingoCardViewController> cardView) override;
    void ClearCollection() override;
    void DisableAllCards() override;
    void EnableAllCards() override;
    AllCardsFinishToPlayEvent& AllCardsFinishToPlay() override { return _allCardsFinishToPlay; }

    // Cards in the list, destroyed ones included until the next AddCard drops them.
    std::size_t Count() const { return _bingoCards.size(); }

  private:
    BingoCardsCollection() = default;
    void OnBadBingoStated(IBingoCardViewController& sender, const EventArgs& e);
    void OnWinBingoStated(IBingoCardViewController& sender, const EventArgs& e);
    void CheckAllCardsFinished();
    bool Contains(const IBingoCardViewController& card) const;

    std::vector<engine::Ref<IBingoCardViewController>> _bingoCards;
    AllCardsFinishToPlayEvent _allCardsFinishToPlay;
};

}  // namespace game
