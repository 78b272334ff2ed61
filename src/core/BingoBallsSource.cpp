#include "core/BingoBallsSource.h"

#include <string>

#include "core/BingoLetterCaster.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"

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
    // The call as the tube and the board show it ("Ball G 59"): a log reader follows the match.
    engine::Log::info("Ball " + std::string(BingoLetterCaster::BingoLetterToString(ball.Letter())) +
                      " " + std::to_string(ball.Number()));
    _bingoBallGenerated.raise(*this, BingoBallGeneratedEventArgs(ball));
}

}  // namespace game
