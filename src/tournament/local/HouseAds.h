#pragma once
// The desktop's ads: the game's own house ads, drawn by the engine over everything else. An
// interstitial is a card with a short countdown before its close button works; a rewarded ad
// (a placement named "Rewarded...") is a card whose bar fills while it is "watched", with a skip
// button, and a claim button once the bar is full. Both count real time, so a paused game or a
// time scale of 0 does not hold them up. Without an engine a show completes at once.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/services/Ads.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tournament {

class HouseAds : public engine::AdsService {
  public:
    static constexpr float kInterstitialCountdown_s = 5;
    static constexpr float kRewardedWatch_s = 8;

    void attach(engine::Engine& engine) override { engine_ = &engine; }
    // The card showing now, if any (for tests and screenshots).
    engine::SceneObject* card() const { return card_.get(); }
    // What the card's buttons do, for tests: close (interstitial), skip or claim (rewarded).
    void close();
    void skip();

    static bool isRewardedPlacement(const std::string& placement);

  protected:
    void present(const std::string& placement) override;

  private:
    void end(engine::AdsCompletion state);

    engine::Engine* engine_ = nullptr;
    engine::Ref<engine::SceneObject> card_;
};

}  // namespace tournament
