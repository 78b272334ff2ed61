#pragma once
// The dialog manager on the object tagged "DialogManager". It asks the card-count dialog for the
// number of cards and hands the chosen layout to the stored callback. On creation the dialog
// answers once with no callback stored yet, which only closes it again.
#include "core/IDialogManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class CountOfCardsToPlaySelectedEventArgs;
class SelectCardsCountDialogView;

class DialogManager : public engine::Component, public IDialogManager {
  public:
    // Set by the scene: the surface shown behind the open dialog, and the dialog.
    engine::Ref<engine::SceneObject> _dialogSurface;
    engine::Ref<SelectCardsCountDialogView> _selectCardsCountDialogView;

    // Stores the callback (replacing an earlier one) and opens the dialog.
    void ShowSelectCardsCountDialog(CountOfCardsSelectedCallback resultCallback) override;

  protected:
    void onCreate() override;

  private:
    void OnCountOfCardsSelected(SelectCardsCountDialogView& sender,
                                const CountOfCardsToPlaySelectedEventArgs& e);
    void HideSurface();

    // Kept once stored: a later selection calls it again.
    CountOfCardsSelectedCallback _countOfCardsSelectedCallback;
};

}  // namespace game
