#pragma once
// The balls in view, oldest first. A called ball enters at the appearance position; every ball
// already in view moves one slot along, and once the tube holds as many as it shows (the pool
// size minus one) the oldest leaves first. The spare view is the one in use while the previous
// leaver is still on its way out.
#include <cstdint>
#include <map>
#include <vector>

#include "core/BingoLetter.h"
#include "displays/BingoBallObjectPool.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Engine;
}

namespace game {

class BingoBallView;

class BingoBallViewsQueue {
  public:
    BingoBallViewsQueue(engine::SceneObject& bingoBallViewParentTransform,
                        engine::Template bingoBallPrefab, std::int32_t ballsCount,
                        engine::Vec3 generatedBallAppearancePosition);

    // While true, called balls are ignored. Nothing sets it back.
    bool isBallGenerationPaused = false;

    void SetBBallSprite(engine::SpriteRef sprite);
    void SetIBallSprite(engine::SpriteRef sprite);
    void SetNBallSprite(engine::SpriteRef sprite);
    void SetGBallSprite(engine::SpriteRef sprite);
    void SetOBallSprite(engine::SpriteRef sprite);

    // Throws "there are not enough polled objects" when every view is shown; the balls already in
    // view have moved on by then.
    void Enqueue(BingoLetter letter, std::int32_t number);
    // Game time stops; Unpause resumes it at the match speed (powerups' TimeScaleinGame).
    void Pause();
    void Unpause();
    void ToggleBallGeneration();

    const BingoBallObjectPool& Pool() const { return _bingoBallObjectPool; }
    const std::vector<engine::Ref<BingoBallView>>& BallsInView() const { return _ballsQueue; }
    std::int32_t MaxBallsInQueue() const { return _maxBallsInQueue; }

  private:
    void SetSpriteForLetter(BingoLetter letter, engine::SpriteRef sprite);

    engine::Engine& _engine;
    BingoBallObjectPool _bingoBallObjectPool;
    std::int32_t _maxBallsInQueue;
    std::map<BingoLetter, engine::SpriteRef> _bingoLetterToSprite;
    engine::Vec3 _generatedBallAppearancePosition;
    // First in, first out; room for the whole pool is reserved, so a ball never allocates here.
    std::vector<engine::Ref<BingoBallView>> _ballsQueue;
};

}  // namespace game
