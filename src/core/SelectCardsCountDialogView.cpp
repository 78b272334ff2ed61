/*
 * Turns a button press, or the dialog's own first answer, into one event carrying the chosen
 * layout. Initialize() binds the buttons to handlers that each raise their own layout, and the
 * subscriber, not this view, closes the dialog. Show() and onStart() share the _answered flag, so
 * whichever runs first gives the automatic one-card answer.
 */
#include "core/SelectCardsCountDialogView.h"

#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

namespace game {

void SelectCardsCountDialogView::Initialize() {
    if (_initialized) return;
    const auto bind = [this](const engine::Ref<engine::Button>& button,
                             void (SelectCardsCountDialogView::*handler)()) {
        // A button the scene left unset is skipped; the others still work.
        if (button) button->onClick.subscribeOwned(*this, [this, handler] { (this->*handler)(); });
    };
    bind(_oneCardGameButton, &SelectCardsCountDialogView::OnOneCardGameButtonClick);
    bind(_twoCardGameButton, &SelectCardsCountDialogView::OnTwoCardGameButtonClick);
    bind(_threeCardGameButton, &SelectCardsCountDialogView::OnThreeCardGameButtonClick);
    bind(_fourCardGameButton, &SelectCardsCountDialogView::OnFourCardGameButtonClick);
    _initialized = true;
}

void SelectCardsCountDialogView::onStart() {
    AnswerOnce();
}

void SelectCardsCountDialogView::AnswerOnce() {
    if (_answered) return;
    // Set before raising: a handler that shows the dialog again from inside the event must not
    // trigger a second answer.
    _answered = true;
    OnOneCardGameButtonClick();
}

// Calling this directly leaves _answered untouched, so the manager's call on creation does not use
// up the automatic answer.
void SelectCardsCountDialogView::OnOneCardGameButtonClick() {
    RaiseCountOfCardsSelected(BingoCardsLayout::SingleCard);
    engine::Log::info("One Card Selected");
}

void SelectCardsCountDialogView::OnTwoCardGameButtonClick() {
    RaiseCountOfCardsSelected(BingoCardsLayout::TwoCards);
}

void SelectCardsCountDialogView::OnThreeCardGameButtonClick() {
    RaiseCountOfCardsSelected(BingoCardsLayout::ThreeCards);
}

void SelectCardsCountDialogView::OnFourCardGameButtonClick() {
    RaiseCountOfCardsSelected(BingoCardsLayout::FourCards);
}

void SelectCardsCountDialogView::RaiseCountOfCardsSelected(BingoCardsLayout layout) {
    // With no subscriber the choice is dropped, not kept for later.
    if (_countOfCardsSeleced.empty()) return;
    _countOfCardsSeleced.raise(*this, CountOfCardsToPlaySelectedEventArgs(layout));
}

void SelectCardsCountDialogView::Show() {
    // Activate before answering: the subscriber hides the dialog during the answer, and activating
    // afterwards would reopen it.
    object().setActive(true);
    // The first showing answers at once, so the dialog is closed again before a frame draws it.
    AnswerOnce();
}

void SelectCardsCountDialogView::Hide() {
    object().setActive(false);
}

void SelectCardsCountDialogView::EnableInput() {
    SetInteractable(true);
}

void SelectCardsCountDialogView::DisableInput() {
    SetInteractable(false);
}

void SelectCardsCountDialogView::SetInteractable(bool interactable) {
    for (const engine::Ref<engine::Button>& button :
         {_oneCardGameButton, _twoCardGameButton, _threeCardGameButton, _fourCardGameButton}) {
        if (button) button->interactable = interactable;
    }
}

}  // namespace game
