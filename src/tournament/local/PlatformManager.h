#pragma once
// PlatformManager: the local tournament platform's own manager. It lives in the first scene and
// survives every scene change (a later copy destroys itself). It gives LocalPlatform its screens:
// launch() opens the lobby (once, however often play is pressed), whose start button begins a
// match with a fresh seed and loads the match scene; returnToPlatform() shows the results
// screen, whose continue button loads the menu scene. The scene names are its configuration.
// The ledger's file is offered to the player for export (the engine's Downloads).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "tournament/screens/PlatformRoad.h"

namespace engine {
class Scene;
}  // namespace engine

namespace tournament {

class LocalPlatform;

// One of the player's recent matches, as the platform's ledger keeps it.
struct RecentMatch {
    std::uint64_t seed = 0;
    int difficulty = 0;
    bool practice = true;
    std::string startTime;  // as the ledger wrote it
    std::string scoreText;
    std::string outcome;
};
using RecentMatches = std::function<std::vector<RecentMatch>()>;

class PlatformManager : public PlatformRoad {
  public:
    inline static engine::Ref<PlatformManager> instance;

    // The lobby's list of recent matches, newest first; empty: the lobby lists none.
    RecentMatches recentMatches;
    // The match clock's length, as the lobby tells it.
    float matchTime_s = 120;

    // The lobby's start button: a match of this kind begins with a fresh seed.
    void startMatch(bool practice, int difficulty);

    LocalPlatform* platform() const { return platform_; }

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    LocalPlatform* platform_ = nullptr;
    bool duplicate_ = false;
};

}  // namespace tournament
