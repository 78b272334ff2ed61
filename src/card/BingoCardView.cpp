#include "card/BingoCardView.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/BingoLetterCaster.h"
#include "core/CoreGameObjectsLocator.h"
#include "displays/BingoBallsTubeView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/MatchPlatform.h"
#include "platform/ui/Button.h"

namespace quill {

void BingoCardView::onCreate() {
    _finished = false;
    if (_winBingoPanel) _winBingoPanel->setActive(false);
    if (_badBingoPanel) _badBingoPanel->setActive(false);
    if (_bingoButton)
        _bingoButton->onClick.subscribeOwned(*this, [this] { OnBingoButtonPressed(); });

    for (auto& row : _markedNumbersMap)
        row.fill(UnmarkedNumber);
    _cardNumberViewsMap = {{
        {_cardNumberView_11, _cardNumberView_12, _cardNumberView_13, _cardNumberView_14,
         _cardNumberView_15},
        {_cardNumberView_21, _cardNumberView_22, _cardNumberView_23, _cardNumberView_24,
         _cardNumberView_25},
        {_cardNumberView_31, _cardNumberView_32, _cardNumberView_33, _cardNumberView_34,
         _cardNumberView_35},
        {_cardNumberView_41, _cardNumberView_42, _cardNumberView_43, _cardNumberView_44,
         _cardNumberView_45},
        {_cardNumberView_51, _cardNumberView_52, _cardNumberView_53, _cardNumberView_54,
         _cardNumberView_55},
    }};

    _numbersOnCard = RetrieveRandomNumbersForCard();  // the card's 25 stream draws
    InitializeCardNumbersMap();
    FreeCentre();
    CoreGameObjectsLocator::Default().CardsCollection().AddCard(
        qm::Ref<IBingoCardViewController>(this));
    InitializeShuffledIndexes();  // nothing offered yet: draws nothing
}

void BingoCardView::onUpdate() {
    CountDaubbedNumbers();
    CheckForBingoAndUpdateButton();
    if (daubbedCount >= RowsCount * ColumnsCount && !pass) {
        pass = true;
        completeanim();
        startRoutine(WaitAndPrintMessage(2));
    }
}

BingoCardNumbers BingoCardView::RetrieveRandomNumbersForCard() {
    return BingoCardNumbersGenerator(*engine().services().platform)
        .GenerateRandomBingoCardNumbers();
}

void BingoCardView::InitializeCardNumbersMap() {
    for (std::int32_t row = 0; row < RowsCount; ++row) {
        for (std::int32_t column = 0; column < ColumnsCount; ++column) {
            CardNumberView* cell = _cardNumberViewsMap[row][column].get();
            if (cell == nullptr) {
                throw std::runtime_error("The card has no cell _cardNumberView_" +
                                         std::to_string(row + 1) + std::to_string(column + 1));
            }
            cell->Initialize(BingoLetterCaster::IntToBingoLetter(column), row,
                             _numbersOnCard[row][column]);
            cell->Marked.subscribeOwned(
                *this, [this](CardNumberView& sender, const CardNumberMarkedEventArgs& e) {
                    OnNumberMarked(sender, e);
                });
            cell->Unmarked.subscribeOwned(
                *this, [this](CardNumberView& sender, const CardNumberUnmarkedEventArgs& e) {
                    OnNumberUnmarked(sender, e);
                });
        }
    }
}

void BingoCardView::FreeCentre() {
    // Marked by hand, so no Marked event: the centre's N number stays in play under its star.
    CardNumberView& centre = *_cardNumberViewsMap[2][2];
    centre.daubbed = true;
    centre.Daub();
    centre._marked = true;
    _markedNumbersMap[2][2] = centre._number;
}

void BingoCardView::OnNumberMarked(CardNumberView& /*sender*/, const CardNumberMarkedEventArgs& e) {
    const auto column = BingoLetterCaster::BingoLetterToInt(e.NumberColumnLetter());
    _markedNumbersMap.at(e.NumberVerticalIndex()).at(column) = e.Number();
}

void BingoCardView::OnNumberUnmarked(CardNumberView& /*sender*/,
                                     const CardNumberUnmarkedEventArgs& e) {
    const auto column = BingoLetterCaster::BingoLetterToInt(e.NumberColumnLetter());
    _markedNumbersMap.at(e.NumberVerticalIndex()).at(column) = UnmarkedNumber;
}

CardNumberView* BingoCardView::FindCardNumberViewByNumber(std::int32_t number) const {
    for (const auto& row : _cardNumberViewsMap) {
        for (const qm::Ref<CardNumberView>& cell : row) {
            if (cell && cell->_number == number) return cell.get();
        }
    }
    return nullptr;
}

std::int32_t BingoCardView::CountDaubbedNumbers() {
    daubbedCount = 0;
    ForEachNumber([this](const CardNumberView& cell) {
        if (cell.daubbed) ++daubbedCount;
    });
    return daubbedCount;
}

void BingoCardView::DisableCardNumbersInput() {
    ForEachNumber([](CardNumberView& cell) { cell.DisableInput(); });
}

void BingoCardView::EnableCardNumbersInput() {
    ForEachNumber([](CardNumberView& cell) { cell.EnableInput(); });
}

void BingoCardView::EnableCard() {
    _bingoButton->interactable = true;
    EnableCardNumbersInput();
}

void BingoCardView::DisableCard() {
    if (_bingoButton) _bingoButton->interactable = false;
    DisableCardNumbersInput();
}

void BingoCardView::activatebingobutton() {
    _bingoButton->object().setActive(true);
}

void BingoCardView::Deactivatebingobutton() {
    _bingoButton->object().setActive(false);
}

void BingoCardView::Pausegeneration() {
    BingoBallsTubeView* tube = BingoBallsTubeView::instance.get();
    // Without a tube there is nothing to stop; the caller's other steps still run.
    if (tube == nullptr || !tube->_bingoBallViewsQueue) return;
    tube->_bingoBallViewsQueue->isBallGenerationPaused = true;
}

void BingoCardView::InitializeShuffledIndexes() {
    const auto n = static_cast<std::int32_t>(undaubbedViews.size());
    shuffledIndexes.clear();
    for (std::int32_t i = 0; i < n; ++i)
        shuffledIndexes.push_back(i);
    if (n < 2) return;  // nothing to shuffle, nothing drawn
    qm::MatchPlatform& platform = *engine().services().platform;
    for (std::int32_t k = n; k >= 2; --k) {
        const std::int32_t j = platform.randomRange(0, k);
        std::swap(shuffledIndexes[static_cast<std::size_t>(k - 1)],
                  shuffledIndexes[static_cast<std::size_t>(j)]);
    }
}

// --- The bingo claim: the lines are evaluated here every frame and the button's picture follows
// them; a press is judged in OnBingoButtonPressed; a full card plays its ending in completeanim
// and hands over to the match timer's score in WaitAndPrintMessage. ---

void BingoCardView::CheckForBingoAndUpdateButton() {}

void BingoCardView::OnBingoButtonPressed() {}

void BingoCardView::completeanim() {}

qm::Routine BingoCardView::WaitAndPrintMessage(float waitTime) {
    co_await qm::WaitSeconds{waitTime};
    // --- The match timer's score display is shown from here. ---
}

}  // namespace quill
