#pragma once
// The game's side of the ads service: it initialises the service on start, keeps the interstitial
// loaded, shows it on every third practice-match summary (counted across runs in "ClickCount"), and
// grants a rewarded video's reward kind when the video was watched to the end. One instance lives
// for the whole run; a later copy keeps to its own scene. The identifiers are build settings.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/services/Ads.h"
#include "shell/PreferenceKeys.h"

namespace game {

// The build's identifiers. The interstitial has its own default so that its completion is never
// mistaken for a rewarded one.
struct AdsIds {
    static const char* const kGameId;
    static const char* const kInterstitial;
    static const char* const kRewarded;
};

class adsmanager : public engine::Component, public engine::AdsListener {
  public:
    std::string _androidGameId = AdsIds::kGameId;
    std::string _iOSGameId = AdsIds::kGameId;
    std::string GAME_ID;
    std::string Android_VIDEO_PLACEMENT;
    std::string IOS_VIDEO_PLACEMENT;
    std::string VIDEO_PLACEMENT;
    std::string Android_REWARDED_VIDEO_PLACEMENT;
    std::string IOS_REWARDED_VIDEO_PLACEMENT;
    std::string REWARDED_VIDEO_PLACEMENT;
    bool testMode = false;

    inline static engine::Event<const std::string&> OnDebugLog;
    inline static engine::Ref<adsmanager> instance;

    // Interstitial occasions so far, as stored under "ClickCount".
    std::int32_t clickCount = 0;
    // The reward kind of the latest rewarded request: 0 none yet, 1 cue, 2 table, 3 frame.
    std::int32_t grantedreward = 0;

    adsmanager();

    void Initialize();
    void OnGameIDFieldChanged(std::string newInput) { GAME_ID = std::move(newInput); }
    void ToggleTestMode(bool isOn) { testMode = isOn; }
    void DebugLog(const std::string& msg);

    void LoadNonRewardedAd();
    // One interstitial occasion: every third one shows the ad.
    void ShowNonRewardedAd();
    void LoadRewardedAd();
    void ShowRewardedAd();
    void rewardcue();
    void rewardtable();
    void rewardframe();

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::AdsError error, const std::string& message) override;
    void OnAdsAdLoaded(const std::string& placement) override;
    void OnAdsFailedToLoad(const std::string& placement, engine::AdsError error,
                           const std::string& message) override;
    void OnAdsShowFailure(const std::string& placement, engine::AdsError error,
                          const std::string& message) override;
    void OnAdsShowStart(const std::string& placement) override;
    void OnAdsShowClick(const std::string& placement) override;
    void OnAdsShowComplete(const std::string& placement, engine::AdsCompletion state) override;

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    engine::AdsService& ads() const;
    engine::Ref<engine::AdsListener> listener() { return {this, life()}; }
    void grant(const PreferenceKey<int>& key);
};

}  // namespace game
