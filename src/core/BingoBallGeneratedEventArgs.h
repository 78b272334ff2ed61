#pragma once
// The arguments of the ball caller's BingoBallGenerated event: the called ball. Built without a
// ball, construction throws an argument-missing error naming "ball".
#include <optional>

#include "core/BingoBall.h"
#include "core/EventArgs.h"

namespace game {

class BingoBallGeneratedEventArgs : public EventArgs {
  public:
    explicit BingoBallGeneratedEventArgs(const std::optional<BingoBall>& ball);

    const BingoBall& Ball() const { return ball_; }

  private:
    BingoBall ball_;
};

}  // namespace game
