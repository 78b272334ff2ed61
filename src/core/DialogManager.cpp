#include "core/DialogManager.h"

#include "core/SelectCardsCountDialogView.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"

namespace game {

void DialogManager::onCreate() {
    HideSurface();
    SelectCardsCountDialogView& view = *_selectCardsCountDialogView;
    view.Initialize();
    // Subscribing again replaces this manager's earlier subscription.
    view.CountOfCardsSeleced().subscribeOwned(
        *this,
        [this](SelectCardsCountDialogView& sender, const CountOfCardsToPlaySelectedEventArgs& e) {
            OnCountOfCardsSelected(sender, e);
        });
    view.Hide();
    engine::Log::info("One Card");
    // With no callback stored yet, this answer only closes the dialog again.
    view.OnOneCardGameButtonClick();
}

void DialogManager::ShowSelectCardsCountDialog(CountOfCardsSelectedCallback resultCallback) {
    _countOfCardsSelectedCallback = std::move(resultCallback);
    if (_dialogSurface) _dialogSurface->setActive(true);
    _selectCardsCountDialogView->Show();
}

void DialogManager::OnCountOfCardsSelected(SelectCardsCountDialogView& /*sender*/,
                                           const CountOfCardsToPlaySelectedEventArgs& e) {
    if (_selectCardsCountDialogView) _selectCardsCountDialogView->Hide();
    HideSurface();
    if (!_countOfCardsSelectedCallback) return;
    // A copy: the callback may ask again and replace the stored one while it runs.
    const CountOfCardsSelectedCallback callback = _countOfCardsSelectedCallback;
    callback(e.CardsLayout());
}

void DialogManager::HideSurface() {
    if (_dialogSurface) _dialogSurface->setActive(false);
}

}  // namespace game
