#pragma once
// ServerPlatformManager: a platform server's screens on the device, as PlatformManager is the
// local platform's. It lives in the first scene and survives every scene change (a later copy
// destroys itself). launch() opens the lobby (once, however often play is pressed), which lists
// the server's open tournaments: entering one joins it and loads the match scene on the dealt
// seed, practice loads it on a seed of the device's own. returnToPlatform() shows the results,
// whose continue loads the menu scene. The scene names are its configuration.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "tournament/screens/PlatformRoad.h"

namespace tournament {

class ServerPlatform;
class SubmissionQueue;

class ServerPlatformManager : public PlatformRoad {
  public:
    inline static engine::Ref<ServerPlatformManager> instance;

    // Where finished matches go; the results read what became of them. Set by the app.
    SubmissionQueue* submissions = nullptr;

    // Joins the tournament and plays its match; `onRefused` (main thread) hears why not. A
    // tournament the player is already in shows that entry's results instead: its match was
    // dealt once and is not played twice.
    void enter(const std::string& tournamentId, std::function<void(std::string)> onRefused);
    bool joining() const { return joining_; }
    // A practice match at `difficulty`, never sent.
    void practice(int difficulty);

    ServerPlatform* platform() const { return platform_; }

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    void loadMatch();

    ServerPlatform* platform_ = nullptr;
    bool duplicate_ = false;
    bool joining_ = false;
};

}  // namespace tournament
