#pragma once
// The ads service: placements that are loaded ahead and shown on request. Every listener callback
// comes later, on the main thread, from pump(); a listener destroyed meanwhile is skipped. Showing
// uses a placement's load up, so it must be loaded again before its next show. The faults make
// initialisation, loads or shows fail, for tests and for trying the game's failure paths.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/services/PendingCallbacks.h"

namespace engine {

class Engine;

enum class AdsError {
    NotInitialized,
    InitializationFailed,
    NoFill,
    NotReady,
    AlreadyShowing,
    Internal
};
enum class AdsCompletion { Skipped, Completed, Unknown };

// The SDK-style names ("NOT_READY", "COMPLETED") the debug log shows.
const char* adsErrorName(AdsError error);
const char* adsCompletionName(AdsCompletion state);

class AdsListener {
  public:
    virtual ~AdsListener() = default;
    virtual void OnInitializationComplete() {}
    virtual void OnInitializationFailed(AdsError /*error*/, const std::string& /*message*/) {}
    virtual void OnAdsAdLoaded(const std::string& /*placement*/) {}
    virtual void OnAdsFailedToLoad(const std::string& /*placement*/, AdsError /*error*/,
                                   const std::string& /*message*/) {}
    virtual void OnAdsShowFailure(const std::string& /*placement*/, AdsError /*error*/,
                                  const std::string& /*message*/) {}
    virtual void OnAdsShowStart(const std::string& /*placement*/) {}
    virtual void OnAdsShowClick(const std::string& /*placement*/) {}
    virtual void OnAdsShowComplete(const std::string& /*placement*/, AdsCompletion /*state*/) {}
};

struct AdsFaults {
    bool initialization = false;
    bool load = false;  // every load fails
    bool show = false;  // every show fails
};

class AdsService {
  public:
    virtual ~AdsService() = default;

    bool isInitialized() const { return initialized_; }
    bool isSupported() const { return true; }
    bool isLoaded(const std::string& placement) const { return loaded_.count(placement) > 0; }
    bool isShowing() const { return showing_; }
    // Shows that started, over the service's life.
    int showsStarted() const { return showsStarted_; }

    void initialize(const std::string& gameId, bool testMode, Ref<AdsListener> listener);
    void load(const std::string& placement, Ref<AdsListener> listener);
    void show(const std::string& placement, Ref<AdsListener> listener);

    void setFaults(AdsFaults faults) { faults_ = faults; }
    const AdsFaults& faults() const { return faults_; }

    // Called by the engine: once it exists, and every frame.
    virtual void attach(Engine& /*engine*/) {}
    void pump() { pending_.deliver(); }

  protected:
    // Puts the ad in front of the viewer; the backend calls finishShow once the viewer is done.
    virtual void present(const std::string& placement) = 0;
    void finishShow(AdsCompletion state);
    // A note of each request, for the recording stand-in.
    virtual void noteRequest(const std::string& /*request*/) {}

  private:
    void post(Ref<AdsListener> listener, std::function<void(AdsListener&)> call);

    bool initialized_ = false;
    bool showing_ = false;
    int showsStarted_ = 0;
    std::string showingPlacement_;
    Ref<AdsListener> showListener_;
    std::set<std::string> loaded_;
    AdsFaults faults_;
    PendingCallbacks pending_;
};

// The test stand-in: every request is noted ("initialize GAME test", "load X", "show X"), and a
// show ends on the next pump with the completion state set here (completed unless told).
class RecordingAds : public AdsService {
  public:
    const std::vector<std::string>& requests() const { return requests_; }
    int count(const std::string& request) const;
    void setNextCompletion(AdsCompletion state) { completion_ = state; }
    // Shows that started and ended, in order, with their completion state ("X COMPLETED").
    const std::vector<std::string>& shown() const { return shown_; }

  protected:
    void present(const std::string& placement) override;
    void noteRequest(const std::string& request) override { requests_.push_back(request); }

  private:
    std::vector<std::string> requests_;
    std::vector<std::string> shown_;
    AdsCompletion completion_ = AdsCompletion::Completed;
};

}  // namespace engine
