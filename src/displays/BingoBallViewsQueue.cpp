/*
 * Turns each called letter and number into a ball view at the mouth of the tube, tracking the
 * views on show in a vector. Enqueue retires the oldest view when the tube is full, shifts the
 * rest, then borrows a hidden view from the pool, fills it in and shows it. A letter's picture has
 * to be registered through its setter before that letter is called. Pausing acts on the engine's
 * clock, not on the queue, so it reaches everything that runs on game time.
 */
#include "displays/BingoBallViewsQueue.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/BingoBall.h"
#include "core/BingoLetterCaster.h"
#include "displays/BingoBallView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "scoring/powerups.h"

namespace game {

BingoBallViewsQueue::BingoBallViewsQueue(engine::SceneObject& bingoBallViewParentTransform,
                                         engine::Template bingoBallPrefab, std::int32_t ballsCount,
                                         engine::Vec3 generatedBallAppearancePosition)
    : _engine(bingoBallViewParentTransform.engine()),
      _bingoBallObjectPool(bingoBallViewParentTransform, std::move(bingoBallPrefab), ballsCount),
      _maxBallsInQueue(ballsCount - 1),
      _generatedBallAppearancePosition(generatedBallAppearancePosition) {
    _ballsQueue.reserve(static_cast<std::size_t>(ballsCount));
}

void BingoBallViewsQueue::SetBBallSprite(engine::SpriteRef sprite) {
    SetSpriteForLetter(BingoLetter::B, std::move(sprite));
}
void BingoBallViewsQueue::SetIBallSprite(engine::SpriteRef sprite) {
    SetSpriteForLetter(BingoLetter::I, std::move(sprite));
}
void BingoBallViewsQueue::SetNBallSprite(engine::SpriteRef sprite) {
    SetSpriteForLetter(BingoLetter::N, std::move(sprite));
}
void BingoBallViewsQueue::SetGBallSprite(engine::SpriteRef sprite) {
    SetSpriteForLetter(BingoLetter::G, std::move(sprite));
}
void BingoBallViewsQueue::SetOBallSprite(engine::SpriteRef sprite) {
    SetSpriteForLetter(BingoLetter::O, std::move(sprite));
}

void BingoBallViewsQueue::SetSpriteForLetter(BingoLetter letter, engine::SpriteRef sprite) {
    _bingoLetterToSprite[letter] = std::move(sprite);
}

void BingoBallViewsQueue::Enqueue(BingoLetter letter, std::int32_t number) {
    // A ball called while paused is dropped, not kept for later.
    if (isBallGenerationPaused) return;
    // The queue is never empty here with a pool of two or more; a pool of one has no slot to keep.
    if (!_ballsQueue.empty() && static_cast<std::int32_t>(_ballsQueue.size()) >= _maxBallsInQueue) {
        // With seven pooled views the limit is six, so the seventh call is the first to retire a
        // ball.
        engine::Ref<BingoBallView> oldest = std::move(_ballsQueue.front());
        _ballsQueue.erase(_ballsQueue.begin());
        oldest->Disappear();  // its exit's end hides it, and so returns it to the pool
    }
    // Runs before the new view joins the queue, so the newcomer stays at slot 0.
    for (const engine::Ref<BingoBallView>& view : _ballsQueue)
        view->MoveToNextPosition();

    // A retired view stays shown until its exit ends. With seven views and six in the queue, a
    // second call during that exit finds no free one.
    engine::Ref<BingoBallView> view = _bingoBallObjectPool.GetBingoBallView();
    if (!view) throw std::runtime_error("there are not enough polled objects");

    const BingoBall ball(letter, number);
    view->ApplyBingoBallModel(ball);
    // Looked up with find because operator[] would insert an empty picture for an unregistered
    // letter. A throw here leaves the borrowed view hidden, and so still free.
    const auto sprite = _bingoLetterToSprite.find(letter);
    if (sprite == _bingoLetterToSprite.end()) {
        throw std::runtime_error("No ball picture for letter " +
                                 std::string(BingoLetterCaster::BingoLetterToString(letter)));
    }
    view->ApplyBallSprite(sprite->second);
    _ballsQueue.push_back(view);
    view->Appear(_generatedBallAppearancePosition);
}

void BingoBallViewsQueue::Pause() {
    _engine.clock().setTimeScale(0);
}

void BingoBallViewsQueue::Unpause() {
    // The speed is read on each call, so a change made during the pause takes effect here.
    _engine.clock().setTimeScale(powerups::instance->TimeScaleinGame);
}

void BingoBallViewsQueue::ToggleBallGeneration() {
    isBallGenerationPaused = true;
}

}  // namespace game
