#pragma once
// The card-count dialog. It answers by itself: the first time it is shown it selects one card
// (`SingleCard`) at once, before any frame draws it. Its four buttons are bound all the same and
// answer with their own layouts when pressed while the dialog is visible.
#include "core/BingoCardsLayout.h"
#include "core/CountOfCardsToPlaySelectedEventArgs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

namespace game {

class SelectCardsCountDialogView;

using CountOfCardsToPlaySelectedEvent = engine::Event<SelectCardsCountDialogView& /*sender*/,
                                                      const CountOfCardsToPlaySelectedEventArgs&>;
using CountOfCardsToPlaySelectedEventHandler = CountOfCardsToPlaySelectedEvent::Handler;

class SelectCardsCountDialogView : public engine::Component {
  public:
    // Set by the scene.
    engine::Ref<engine::Button> _oneCardGameButton;
    engine::Ref<engine::Button> _twoCardGameButton;
    engine::Ref<engine::Button> _threeCardGameButton;
    engine::Ref<engine::Button> _fourCardGameButton;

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

}  // namespace game
