#pragma once
// The card-count dialog. It answers by itself: the first time it is shown it selects one card
// (`SingleCard`) at once, before any frame draws it. Its four buttons are bound all the same and
// answer with their own layouts when pressed while the dialog is visible.
#include "core/BingoCardsLayout.h"
#include "core/CountOfCardsToPlaySelectedEventArgs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace qm {
class Button;
}

namespace quill {

class SelectCardsCountDialogView;

using CountOfCardsToPlaySelectedEvent =
    qm::Event<SelectCardsCountDialogView& /*sender*/, const CountOfCardsToPlaySelectedEventArgs&>;
using CountOfCardsToPlaySelectedEventHandler = CountOfCardsToPlaySelectedEvent::Handler;

class SelectCardsCountDialogView : public qm::Component {
  public:
    // Set by the scene.
    qm::Ref<qm::Button> _oneCardGameButton;
    qm::Ref<qm::Button> _twoCardGameButton;
    qm::Ref<qm::Button> _threeCardGameButton;
    qm::Ref<qm::Button> _fourCardGameButton;

    // Spelled so.
    CountOfCardsToPlaySelectedEvent& CountOfCardsSeleced() { return _countOfCardsSeleced; }

    // Binds the four buttons once; later calls do nothing.
    void Initialize();
    void OnOneCardGameButtonClick();
    void OnTwoCardGameButtonClick();
    void OnThreeCardGameButtonClick();
    void OnFourCardGameButtonClick();
    void Show();
    void Hide();
    void EnableInput();
    void DisableInput();

  protected:
    // The dialog's own answer, once in its life, just before its first visible frame.
    void onStart() override;

  private:
    void RaiseCountOfCardsSelected(BingoCardsLayout layout);
    void SetInteractable(bool interactable);
    // The dialog's own one-card answer, once in its life.
    void AnswerOnce();

    bool _initialized = false;
    bool _answered = false;
    CountOfCardsToPlaySelectedEvent _countOfCardsSeleced;
};

}  // namespace quill
