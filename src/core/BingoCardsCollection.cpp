#include "core/BingoCardsCollection.h"

#include <algorithm>

namespace quill {

BingoCardsCollection& BingoCardsCollection::Default() {
    static BingoCardsCollection _instance;
    return _instance;
}

void BingoCardsCollection::AddCard(qm::Ref<IBingoCardViewController> cardView) {
    if (!cardView) return;
    const auto handler = [this](IBingoCardViewController& sender, const EventArgs& e) {
        OnCardStateChanged(sender, e);
    };
    // Subscribing the same owner again replaces the earlier subscription: once per event.
    cardView->BadBingoStated().subscribe(this, handler);
    cardView->WinBingoStated().subscribe(this, handler);
    _bingoCards.push_back(std::move(cardView));
}

void BingoCardsCollection::ClearCollection() {
    for (const auto& card : _bingoCards) {
        if (!card) continue;  // its events died with it
        card->BadBingoStated().unsubscribe(this);
        card->WinBingoStated().unsubscribe(this);
    }
    _bingoCards.clear();
}

void BingoCardsCollection::DisableAllCards() {
    for (const auto& card : _bingoCards) {
        if (card) card->DisableCard();
    }
}

void BingoCardsCollection::EnableAllCards() {
    for (const auto& card : _bingoCards) {
        if (card) card->EnableCard();
    }
}

void BingoCardsCollection::OnCardStateChanged(IBingoCardViewController& /*sender*/,
                                              const EventArgs& /*e*/) {
    std::int32_t winners = 0;
    for (const auto& card : _bingoCards) {
        if (!card) continue;
        if (!card->Finished()) return;  // play goes on
        if (card->IsWinBingo()) ++winners;
    }
    _allCardsFinishToPlay.raise(*this, AllCardsFinishToPlayEventArgs(std::max(0, winners)));
}

}  // namespace quill
