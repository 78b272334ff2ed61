#include "core/GameController.h"

#include <string>

#include "core/BingoCardsCollection.h"
#include "core/CoreGameObjectsLocator.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"

namespace game {

void GameController::onCreate() {
    // A new match: the collection outlives scenes, so the last match's cards go before ours come.
    BingoCardsCollection::Default().ClearCollection();
    _readySteadyGoView->Hide();
    _readySteadyGoView->Go().subscribeOwned(
        *this, [this](IReadySteadyGoView& sender, const EventArgs& e) { OnGo(sender, e); });
    // Subscribing again replaces this controller's earlier subscription.
    BingoCardsCollection::Default().AllCardsFinishToPlay().subscribeOwned(
        *this, [this](IBingoCardsCollection& sender, const AllCardsFinishToPlayEventArgs& e) {
            OnAllCardsFinishToPlay(sender, e);
        });
}

void GameController::onStart() {
    invoke(kShowDialogDelay_s, [this] { ShowDialog(); });
}

void GameController::onDestroy() {
    BingoCardsCollection::Default().AllCardsFinishToPlay().unsubscribe(this);
}

void GameController::ShowDialog() {
    // The dialog keeps the callback for the rest of the scene; it must not outlive this controller.
    const engine::Ref<GameController> self(this);
    CoreGameObjectsLocator::Default()
        .DialogManager(object().scene())
        ->ShowSelectCardsCountDialog([self](BingoCardsLayout layout) {
            if (self) self->OnCountOfCardsSelected(layout);
        });
}

void GameController::OnCountOfCardsSelected(BingoCardsLayout layout) {
    CoreGameObjectsLocator::Default().CardsFactory(object().scene())->CreateAndLayout(layout);
    BingoCardsCollection::Default().DisableAllCards();
    _readySteadyGoView->Show();
}

void GameController::OnGo(IReadySteadyGoView& /*sender*/, const EventArgs& /*e*/) {
    BingoCardsCollection::Default().EnableAllCards();
    CoreGameObjectsLocator::Default()
        .BingoBallsSource(object().scene())
        ->Begin(_ballGenerationFrequency);
}

void GameController::OnAllCardsFinishToPlay(IBingoCardsCollection& /*sender*/,
                                            const AllCardsFinishToPlayEventArgs& e) {
    engine::Log::info("Game is over. Count of win cards: " + std::to_string(e.WinCardsCount()));
    CoreGameObjectsLocator::Default().BingoBallsSource(object().scene())->Stop();
}

}  // namespace game
