#pragma once
// On the ball view template: the end of a ball's exit animation calls DisableBingoBall(), which
// hides the ball and so hands it back to the pool.
#include "platform/engine/Component.h"

namespace game {

class BingoBallDisabler : public engine::Component {
  public:
    void DisableBingoBall();
};

}  // namespace game
