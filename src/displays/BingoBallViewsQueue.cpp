/*
 * Turns each called letter and number into a ball view in a moving line. Enqueue retires the
 * oldest view when the line is full, moves the others along, then takes a hidden view from the
 * pool, fills it in and shows it. A letter's picture must be set before the first ball of that
 * letter arrives. Pausing works on the engine clock's time scale, while isBallGenerationPaused
 * makes Enqueue drop calls.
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

namespace quill {

// One view fewer than the pool holds may be queued: a ballsCount of 7 gives 7 views and a line of
// at most 6.
BingoBallViewsQueue::BingoBallViewsQueue(qm::SceneObject& bingoBallViewParentTransform,
                                         qm::Template bingoBallPrefab, std::int32_t ballsCount,
                                         qm::Vec3 generatedBallAppearancePosition)
    : _engine(bingoBallViewParentTransform.engine()),
      _bingoBallObjectPool(bingoBallViewParentTransform, std::move(bingoBallPrefab), ballsCount),
      _maxBallsInQueue(ballsCount - 1),
      _generatedBallAppearancePosition(generatedBallAppearancePosition) {
    _ballsQueue.reserve(static_cast<std::size_t>(ballsCount));
}

void BingoBallViewsQueue::SetBBallSprite(qm::SpriteRef sprite) {
    SetSpriteForLetter(BingoLetter::B, std::move(sprite));
}
void BingoBallViewsQueue::SetIBallSprite(qm::SpriteRef sprite) {
    SetSpriteForLetter(BingoLetter::I, std::move(sprite));
}
void BingoBallViewsQueue::SetNBallSprite(qm::SpriteRef sprite) {
    SetSpriteForLetter(BingoLetter::N, std::move(sprite));
}
void BingoBallViewsQueue::SetGBallSprite(qm::SpriteRef sprite) {
    SetSpriteForLetter(BingoLetter::G, std::move(sprite));
}
void BingoBallViewsQueue::SetOBallSprite(qm::SpriteRef sprite) {
    SetSpriteForLetter(BingoLetter::O, std::move(sprite));
}

// Setting a letter again changes only the balls still to come. An empty picture is accepted here,
// but ApplyBallSprite throws once a ball of that letter is called.
void BingoBallViewsQueue::SetSpriteForLetter(BingoLetter letter, qm::SpriteRef sprite) {
    _bingoLetterToSprite[letter] = std::move(sprite);
}

void BingoBallViewsQueue::Enqueue(BingoLetter letter, std::int32_t number) {
    // A call dropped here is not kept for later.
    if (isBallGenerationPaused) return;
    // The queue is never empty here with a pool of two or more; a pool of one has no slot to keep.
    if (!_ballsQueue.empty() && static_cast<std::int32_t>(_ballsQueue.size()) >= _maxBallsInQueue) {
        // With a pool of 7, the seventh ball finds 6 queued: the first leaves, five move on and
        // the last free view is taken. The leaver stays shown during its exit, so that exit must
        // end before the eighth ball needs a view.
        qm::Ref<BingoBallView> oldest = std::move(_ballsQueue.front());
        _ballsQueue.erase(_ballsQueue.begin());
        oldest->Disappear();  // its exit's end hides it, and so returns it to the pool
    }
    // Runs before the new view joins the line, so the newcomer stays at slot 0.
    for (const qm::Ref<BingoBallView>& view : _ballsQueue)
        view->MoveToNextPosition();

    qm::Ref<BingoBallView> view = _bingoBallObjectPool.GetBingoBallView();
    if (!view) throw std::runtime_error("there are not enough polled objects");

    const BingoBall ball(letter, number);
    // Filled in while still hidden and not yet queued, so if a step up to the picture throws, the
    // view stays free in the pool.
    view->ApplyBingoBallModel(ball);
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
    // Reads the match speed at this moment instead of restoring the scale that Pause replaced.
    _engine.clock().setTimeScale(powerups::instance->TimeScaleinGame);
}

void BingoBallViewsQueue::ToggleBallGeneration() {
    isBallGenerationPaused = true;
}

}  // namespace quill
