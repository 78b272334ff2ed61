#pragma once
// The ball caller as the rest of the match sees it: the BingoBallGenerated event (handlers run in
// subscription order, the source as sender), Begin(frequency) to start calling one ball every
// `frequency` seconds of game time, Stop() to end calling for the rest of the match.
#include "core/BingoBallGeneratedEventArgs.h"
#include "platform/engine/Event.h"

namespace game {

class IBingoBallsSource;

using BingoBallGeneratedEvent =
    engine::Event<IBingoBallsSource& /*sender*/, const BingoBallGeneratedEventArgs&>;
using BingoBallGeneratedEventHandler = BingoBallGeneratedEvent::Handler;

class IBingoBallsSource {
  public:
    virtual ~IBingoBallsSource() = default;

    virtual BingoBallGeneratedEvent& BingoBallGenerated() = 0;
    virtual void Begin(float frequency) = 0;
    virtual void Stop() = 0;
};

}  // namespace game
