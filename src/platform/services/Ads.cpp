/*
 * Runs ads as a small state machine: initialize() unlocks load(), load() marks a placement ready,
 * and show() uses that mark up and passes the placement to the backend's present(). The backend
 * ends the show through finishShow(), and until then another show is refused. State changes at
 * once, but each outcome is queued through post(), so no listener runs inside the request that
 * caused it. RecordingAds ends its show within present(), so showing is already over when show()
 * returns.
 */
#include "platform/services/Ads.h"

#include <algorithm>
#include <utility>

namespace engine {

const char* adsErrorName(AdsError error) {
    switch (error) {
        case AdsError::NotInitialized:
            return "NOT_INITIALIZED";
        case AdsError::InitializationFailed:
            return "INITIALIZATION_FAILED";
        case AdsError::NoFill:
            return "NO_FILL";
        case AdsError::NotReady:
            return "NOT_READY";
        case AdsError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case AdsError::Internal:
            return "INTERNAL_ERROR";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UNKNOWN";
}

const char* adsCompletionName(AdsCompletion state) {
    switch (state) {
        case AdsCompletion::Skipped:
            return "SKIPPED";
        case AdsCompletion::Completed:
            return "COMPLETED";
        case AdsCompletion::Unknown:
            break;
    }
    return "UNKNOWN";
}

void AdsService::post(Ref<AdsListener> listener, std::function<void(AdsListener&)> call) {
    pending_.post([listener = std::move(listener), call = std::move(call)] {
        // The listener is looked up at delivery, not when queued, because it may be destroyed in
        // between.
        if (AdsListener* target = listener.get()) call(*target);
    });
}

void AdsService::initialize(const std::string& gameId, bool testMode, Ref<AdsListener> listener) {
    noteRequest("initialize " + gameId + (testMode ? " test" : ""));
    // A set fault leaves initialized_ as it was, so a service that started earlier stays usable.
    if (faults_.initialization) {
        post(std::move(listener), [](AdsListener& l) {
            l.OnInitializationFailed(AdsError::InitializationFailed,
                                     "the ads service could not start (a set fault)");
        });
        return;
    }
    initialized_ = true;
    post(std::move(listener), [](AdsListener& l) { l.OnInitializationComplete(); });
}

void AdsService::load(const std::string& placement, Ref<AdsListener> listener) {
    noteRequest("load " + placement);
    if (!initialized_) {
        post(std::move(listener), [placement](AdsListener& l) {
            l.OnAdsFailedToLoad(placement, AdsError::NotInitialized,
                                "the ads service is not initialised");
        });
        return;
    }
    if (faults_.load) {
        post(std::move(listener), [placement](AdsListener& l) {
            l.OnAdsFailedToLoad(placement, AdsError::NoFill, "no ad to load (a set fault)");
        });
        return;
    }
    // The placement counts as loaded before the listener hears of it. Loading it twice still
    // leaves one entry, good for one show.
    loaded_.insert(placement);
    post(std::move(listener), [placement](AdsListener& l) { l.OnAdsAdLoaded(placement); });
}

void AdsService::show(const std::string& placement, Ref<AdsListener> listener) {
    noteRequest("show " + placement);
    // Takes `listener` by reference and moves it away, so it may run only once; each use below
    // returns straight after it.
    auto fail = [&](AdsError error, const char* message) {
        post(std::move(listener), [placement, error, message](AdsListener& l) {
            l.OnAdsShowFailure(placement, error, message);
        });
    };
    // The first failed check decides the error: with another ad showing, an unloaded placement
    // reports AlreadyShowing, not NotReady. A refused show keeps the placement's load.
    if (!initialized_) return fail(AdsError::NotInitialized, "the ads service is not initialised");
    if (faults_.show) return fail(AdsError::Internal, "the ad could not be shown (a set fault)");
    if (showing_) return fail(AdsError::AlreadyShowing, "another ad is showing");
    if (!isLoaded(placement)) return fail(AdsError::NotReady, "the placement is not loaded");

    loaded_.erase(placement);
    showing_ = true;
    ++showsStarted_;
    showingPlacement_ = placement;
    // Copied, not moved: the start callback below still needs `listener`, and finishShow() needs
    // this one later.
    showListener_ = listener;
    post(std::move(listener), [placement](AdsListener& l) { l.OnAdsShowStart(placement); });
    // Must come last: a backend may call finishShow() from inside present(), which needs the show
    // state set and the start callback queued ahead of the completion.
    present(placement);
}

void AdsService::finishShow(AdsCompletion state) {
    // A second call for the same show, or one with no show running, is ignored, so a show
    // completes once.
    if (!showing_) return;
    showing_ = false;
    post(std::move(showListener_), [placement = std::move(showingPlacement_), state](
                                       AdsListener& l) { l.OnAdsShowComplete(placement, state); });
    showListener_ = {};
    showingPlacement_.clear();
}

int RecordingAds::count(const std::string& request) const {
    // Matches the whole note: "load X" does not count "load XY".
    return static_cast<int>(std::count(requests_.begin(), requests_.end(), request));
}

void RecordingAds::present(const std::string& placement) {
    shown_.push_back(placement + " " + adsCompletionName(completion_));
    finishShow(completion_);
}

}  // namespace engine
