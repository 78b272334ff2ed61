/*
 * Builds the ball queue when the tube is created and connects it to the scene's ball source, so
 * each generated ball ends up in Enqueue. The queue and its five pictures are ready before the
 * subscription starts, and the event handler relies on that order. The switches act either on the
 * queue's flag or on the engine's shared clock.
 */
#include "displays/BingoBallsTubeView.h"

#include "core/CoreGameObjectsLocator.h"
#include "core/IBingoBallsSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void BingoBallsTubeView::onCreate() {
    const engine::Vec2 appearance = _bingoBallAppearancePosition->anchoredPosition();
    _bingoBallViewsQueue = std::make_unique<BingoBallViewsQueue>(
        object(), _bingoBallPrefab, PooledBallsCount, engine::Vec3{appearance.x, appearance.y, 0});
    _bingoBallViewsQueue->SetBBallSprite(_bBallSprite);
    _bingoBallViewsQueue->SetIBallSprite(_iBallSprite);
    _bingoBallViewsQueue->SetNBallSprite(_nBallSprite);
    _bingoBallViewsQueue->SetGBallSprite(_gBallSprite);
    _bingoBallViewsQueue->SetOBallSprite(_oBallSprite);
    // Subscribing again replaces this tube's earlier subscription; it ends when the tube dies.
    CoreGameObjectsLocator::Default()
        .BingoBallsSource(object().scene())
        ->BingoBallGenerated()
        .subscribeOwned(*this,
                        [this](IBingoBallsSource& sender, const BingoBallGeneratedEventArgs& e) {
                            OnBingoBallGenerated(sender, e);
                        });
    // A destroyed tube reads as none.
    if (!instance) instance = this;
}

void BingoBallsTubeView::OnBingoBallGenerated(IBingoBallsSource& /*sender*/,
                                              const BingoBallGeneratedEventArgs& e) {
    _bingoBallViewsQueue->Enqueue(e.Ball().Letter(), e.Ball().Number());
}

// Balls already in view stay where they are and game time runs on; only later calls are ignored.
void BingoBallsTubeView::togglepause() {
    if (_bingoBallViewsQueue) _bingoBallViewsQueue->isBallGenerationPaused = true;
}

void BingoBallsTubeView::pausegeneration() {
    engine().clock().setTimeScale(0);
}

void BingoBallsTubeView::unpausegeneration() {
    // Before the queue exists this does nothing, and the time scale stays as it was.
    if (_bingoBallViewsQueue) _bingoBallViewsQueue->Unpause();
}

}  // namespace game
