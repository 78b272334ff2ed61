#pragma once
// The tube of recent balls, on the scene object "BingoBallsTubeView": on creation it makes its
// seven ball views and shows each called ball of the scene's caller. It also offers the scene's
// controls three switches: stop showing balls (togglepause, for good), stop game time, and resume
// it at the match speed. The first tube of a scene becomes `instance`.
#include <cstdint>
#include <memory>

#include "core/BingoBallGeneratedEventArgs.h"
#include "displays/BingoBallViewsQueue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Sprite.h"

namespace engine {
class RectTransform;
}

namespace game {

class IBingoBallsSource;

class BingoBallsTubeView : public engine::Component {
  public:
    static constexpr std::int32_t PooledBallsCount = 7;

    // Set on creation only while no live tube is stored.
    inline static engine::Ref<BingoBallsTubeView> instance;

    // Set by the scene.
    engine::Template _bingoBallPrefab;
    engine::SpriteRef _bBallSprite, _iBallSprite, _nBallSprite, _gBallSprite, _oBallSprite;
    // Its anchored position, in the tube's own rectangle, is where new balls appear.
    engine::Ref<engine::RectTransform> _bingoBallAppearancePosition;

    // Built on creation; a card ending the match sets its isBallGenerationPaused directly.
    std::unique_ptr<BingoBallViewsQueue> _bingoBallViewsQueue;

    void togglepause();
    void pausegeneration();
    void unpausegeneration();

  protected:
    void onCreate() override;

  private:
    void OnBingoBallGenerated(IBingoBallsSource& sender, const BingoBallGeneratedEventArgs& e);
};

}  // namespace game
