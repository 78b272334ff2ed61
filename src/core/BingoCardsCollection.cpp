#include "core/BingoCardsCollection.h"

#include <algorithm>
#include <cstdint>

namespace game {

BingoCardsCollection& BingoCardsCollection::Default() {
    static BingoCardsCollection _instance;
    return _instance;
}

void BingoCardsCollection::AddCard(engine::Ref<IBingoCardViewController> cardView) {
    if (!cardView) return;
    // Cards die with their match scene; the earlier match's cards go before this one comes in.
    std::erase_if(_bingoCards,
                  [](const engine::Ref<IBingoCardViewController>& card) { return !card; });
    // Subscribing the same owner again replaces the earlier subscription: once per event.
    cardView->BadBingoStated().subscribe(
        this, [this](IBingoCardViewController& sender, const EventArgs& e) {
            OnBadBingoStated(sender, e);
        });
    cardView->WinBingoStated().subscribe(
        this, [this](IBingoCardViewController& sender, const EventArgs& e) {
            OnWinBingoStated(sender, e);
        });
    if (!Contains(*cardView)) _bingoCards.push_back(std::move(cardView));
}

void BingoCardsCollection::ClearCollection() {
    for (const auto& card : _bingoCards) {
        if (!card) continue;  // its events died with it
        card->BadBingoStated().unsubscribe(this);
        card->WinBingoStated().unsubscribe(this);
    }
    _bingoCards.clear();
}

// By index: a card switched on or off may add a card of its own, which runs last.
void BingoCardsCollection::DisableAllCards() {
    for (std::size_t i = 0; i < _bingoCards.size(); ++i) {
        if (auto* card = _bingoCards[i].get()) card->DisableCard();
    }
}

void BingoCardsCollection::EnableAllCards() {
    for (std::size_t i = 0; i < _bingoCards.size(); ++i) {
        if (auto* card = _bingoCards[i].get()) card->EnableCard();
    }
}

void BingoCardsCollection::OnBadBingoStated(IBingoCardViewController& /*sender*/,
                                            const EventArgs& /*e*/) {
    CheckAllCardsFinished();
}

void BingoCardsCollection::OnWinBingoStated(IBingoCardViewController& /*sender*/,
                                            const EventArgs& /*e*/) {
    CheckAllCardsFinished();
}

void BingoCardsCollection::CheckAllCardsFinished() {
    std::int32_t winners = 0;
    for (const auto& card : _bingoCards) {
        if (!card) continue;
        if (!card->Finished()) return;  // play goes on
        if (card->IsWinBingo()) ++winners;
    }
    _allCardsFinishToPlay.raise(*this, AllCardsFinishToPlayEventArgs(std::max(0, winners)));
}

bool BingoCardsCollection::Contains(const IBingoCardViewController& card) const {
    return std::any_of(
        _bingoCards.begin(), _bingoCards.end(),
        [&](const engine::Ref<IBingoCardViewController>& held) { return held.get() == &card; });
}

}  // namespace game
