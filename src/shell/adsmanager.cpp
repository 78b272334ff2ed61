/*
 * Drives the ads service from start to reward. onStart initialises it, a successful initialisation
 * loads both placements, and a completed show loads its own placement again. Each request hands
 * over a listener reference, through which the service reports back. The three reward requests
 * note their kind in grantedreward before showing, and OnAdsShowComplete reads it to choose the
 * stored counter to raise, so that one field links a request to its result.
 */
#include "shell/adsmanager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Services.h"
#include "shell/PreferenceKeys.h"

#ifndef QUILLMERE_ADS_GAME_ID
#define QUILLMERE_ADS_GAME_ID "5000000"
#endif
#ifndef QUILLMERE_ADS_INTERSTITIAL
#define QUILLMERE_ADS_INTERSTITIAL "Interstitial_Android"
#endif
#ifndef QUILLMERE_ADS_REWARDED
#define QUILLMERE_ADS_REWARDED "Rewarded_Android"
#endif

namespace game {
namespace {

constexpr const char* kOperatingPlatform =
#if defined(__ANDROID__)
    "Android";
#elif defined(__linux__)
    "Linux";
#elif defined(_WIN32)
    "Windows";
#elif defined(__APPLE__)
    "OSX";
#else
    "Desktop";
#endif

}  // namespace

const char* const AdsIds::kGameId = QUILLMERE_ADS_GAME_ID;
const char* const AdsIds::kInterstitial = QUILLMERE_ADS_INTERSTITIAL;
const char* const AdsIds::kRewarded = QUILLMERE_ADS_REWARDED;

adsmanager::adsmanager()
    : Android_VIDEO_PLACEMENT(AdsIds::kInterstitial),
      IOS_VIDEO_PLACEMENT(AdsIds::kInterstitial),
      Android_REWARDED_VIDEO_PLACEMENT(AdsIds::kRewarded),
      IOS_REWARDED_VIDEO_PLACEMENT(AdsIds::kRewarded) {}

// The engine's services must hold an ads service before anything here runs, since the pointer is
// dereferenced unchecked.
engine::AdsService& adsmanager::ads() const {
    return *engine().services().ads;
}

void adsmanager::onCreate() {
    // A later copy finds instance taken and is not kept across loads, yet it still sets its
    // placements below and runs onStart.
    if (!instance) {
        instance = this;
        // The root survives: a child kept alone would lose its parent at the next load.
        engine::SceneObject* root = &object();
        while (root->parent() != nullptr)
            root = root->parent();
        object().scene().dontDestroyOnLoad(*root);
    }
    // Must be filled before onStart: the loads after initialisation use these names, and
    // OnAdsShowComplete compares against one to recognise a rewarded show.
    VIDEO_PLACEMENT = Android_VIDEO_PLACEMENT;
    REWARDED_VIDEO_PLACEMENT = Android_REWARDED_VIDEO_PLACEMENT;
}

void adsmanager::onStart() {
    Initialize();
    clickCount = engine().prefs().getInt(PreferenceKeys::ClickCount.name,
                                         PreferenceKeys::ClickCount.fallback);
}

void adsmanager::Initialize() {
    GAME_ID = _androidGameId;
    // Only the log line hangs on this check; initialize is called either way.
    if (!ads().isInitialized() && ads().isSupported()) {
        engine::Log::info(std::string(kOperatingPlatform) + " supported by Advertisement");
    }
    ads().initialize(GAME_ID, testMode, listener());
}

void adsmanager::DebugLog(const std::string& msg) {
    if (!OnDebugLog.empty()) OnDebugLog.raise(msg);
    engine::Log::info(msg);
}

void adsmanager::LoadNonRewardedAd() {
    ads().load(VIDEO_PLACEMENT, listener());
}

// If the store lacks the key, the count in memory stands in for it, so counting goes on from
// there.
void adsmanager::ShowNonRewardedAd() {
    // From the store, not from the start: a second window may have counted since, and the store
    // adds up what each one counted.
    clickCount = engine().prefs().getInt(PreferenceKeys::ClickCount.name, clickCount) + 1;
    // With 5 stored this call counts 6, which divides by 3, so the ad is requested; 7 and 8 pass
    // without one. The new count is stored either way.
    if (clickCount % 3 == 0) ads().show(VIDEO_PLACEMENT, listener());
    engine().prefs().setInt(PreferenceKeys::ClickCount.name, clickCount);
    engine().prefs().flush();
}

void adsmanager::LoadRewardedAd() {
    ads().load(REWARDED_VIDEO_PLACEMENT, listener());
}

void adsmanager::ShowRewardedAd() {
    ads().show(REWARDED_VIDEO_PLACEMENT, listener());
}

// The kind is set before the show because the completion reports only a placement, which the three
// rewards share.
void adsmanager::rewardcue() {
    grantedreward = 1;
    ShowRewardedAd();
}

void adsmanager::rewardtable() {
    grantedreward = 2;
    ShowRewardedAd();
}

void adsmanager::rewardframe() {
    grantedreward = 3;
    ShowRewardedAd();
}

void adsmanager::OnInitializationComplete() {
    engine::Log::info("Init Success");
    LoadNonRewardedAd();
    LoadRewardedAd();
}

void adsmanager::OnInitializationFailed(engine::AdsError error, const std::string& message) {
    engine::Log::warning("Init Failed: [" + std::string(engine::adsErrorName(error)) +
                         "]: " + message);
}

void adsmanager::OnAdsAdLoaded(const std::string& placement) {
    engine::Log::info("Load Success: " + placement);
}

void adsmanager::OnAdsFailedToLoad(const std::string& placement, engine::AdsError error,
                                   const std::string& message) {
    engine::Log::warning("Load Failed: [" + std::string(engine::adsErrorName(error)) + ":" +
                         placement + "] " + message);
}

void adsmanager::OnAdsShowFailure(const std::string& placement, engine::AdsError error,
                                  const std::string& message) {
    engine::Log::warning("Show Failed: [" + std::string(engine::adsErrorName(error)) + ":" +
                         placement + "] " + message);
}

void adsmanager::OnAdsShowStart(const std::string& placement) {
    engine::Log::info("Show Started: " + placement);
}

void adsmanager::OnAdsShowClick(const std::string& placement) {
    engine::Log::info("Show Clicked: " + placement);
}

void adsmanager::OnAdsShowComplete(const std::string& placement, engine::AdsCompletion state) {
    engine::Log::info("Show Complete: [" + std::string(engine::adsCompletionName(state)) + "] " +
                      placement);
    // The placement just shown has used its load up; the rewarded one too, or the next
    // rewarded request of the run would find nothing to show.
    const bool rewarded = placement == REWARDED_VIDEO_PLACEMENT;
    // The flag is captured by value, as the local is gone by the time the delayed call runs.
    invoke(1, [this, rewarded] { rewarded ? LoadRewardedAd() : LoadNonRewardedAd(); });
    // The reload above is already queued, so a video not watched to the end earns nothing but is
    // still replaced.
    if (!rewarded || state != engine::AdsCompletion::Completed) return;
    // The kind stays set after a grant, so ShowRewardedAd called on its own pays the latest kind
    // asked for; at 0 nothing is paid.
    switch (grantedreward) {
        case 1:
            return grant(PreferenceKeys::rewardcue);
        case 2:
            return grant(PreferenceKeys::rewardtable);
        case 3:
            return grant(PreferenceKeys::rewardframe);
        default:
            return;
    }
}

// Adds one to a stored counter: 4 becomes 5, and an absent key reads as its default 0 and becomes
// 1. The flush follows at once, so the reward does not wait for a later save.
void adsmanager::grant(const PreferenceKey<int>& key) {
    engine::Prefs& prefs = engine().prefs();
    const int value = prefs.getInt(key.name, key.fallback);
    engine::Log::info(std::string("Rewarded ad completed: ") + key.name);
    prefs.setInt(key.name, value + 1);
    prefs.flush();
    // Loads the interstitial; the rewarded placement has its own reload queued by
    // OnAdsShowComplete.
    LoadNonRewardedAd();
}

}  // namespace game
