#include "core/BingoBallsSource.h"

#include "platform/engine/SceneObject.h"

namespace game {

void BingoBallsSource::onCreate() {
    _bingoBallGenerator = std::make_unique<BingoBallGenerator>(object().scene());
    _enabled = true;
}

void BingoBallsSource::Begin(float frequency) {
    invokeRepeating(kFirstBallDelay_s, frequency, [this] { RequestNextBingoBall(); });
}

void BingoBallsSource::Stop() {
    // The repeating call is left running: only destroying the object cancels it.
    _enabled = false;
    object().setActive(false);
}

void BingoBallsSource::RequestNextBingoBall() {
    if (!_enabled) return;
    const BingoBall ball = _bingoBallGenerator->GenerateRandomBingoBall();
    if (_bingoBallGenerated.empty()) return;
    _bingoBallGenerated.raise(*this, BingoBallGeneratedEventArgs(ball));
}

}  // namespace game
