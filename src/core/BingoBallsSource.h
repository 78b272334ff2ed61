#pragma once
// The match's ball caller, on the object tagged "BingoBallsSource". Begin starts a repeating call
// (first ball 0.1 s later, then one per `frequency` s of scaled time); Stop is final: the call
// keeps running but draws nothing more, and the source's object is hidden.
#include <memory>

#include "core/BingoBallGenerator.h"
#include "core/IBingoBallsSource.h"
#include "platform/engine/Component.h"

namespace game {

class BingoBallsSource : public engine::Component, public IBingoBallsSource {
  public:
    static constexpr float kFirstBallDelay_s = 0.1f;

    BingoBallGeneratedEvent& BingoBallGenerated() override { return _bingoBallGenerated; }
    void Begin(float frequency) override;
    void Stop() override;
    // The repeating call's step: one ball and its event, unless stopped.
    void RequestNextBingoBall();

  protected:
    void onCreate() override;

  private:
    std::unique_ptr<BingoBallGenerator> _bingoBallGenerator;
    bool _enabled = false;
    BingoBallGeneratedEvent _bingoBallGenerated;
};

}  // namespace game
