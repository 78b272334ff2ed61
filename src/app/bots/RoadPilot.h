#pragma once
// RoadPilot: plays the whole road of the app by itself, through the same clicks a player makes:
// in the menu it closes a panel that covers play and presses play; in the platform's lobby it
// picks a practice match and starts it (on a platform server: the first open tournament, entered
// once the lobby has heard from the server); a MatchBot plays the match and leaves its summary; on
// the results screen it continues; a house ad over any screen it closes. After `matches` matches,
// back in the menu, it quits. It lives across scene changes.
#include "app/bots/MatchBot.h"
#include "platform/engine/Component.h"

namespace game {

class RoadPilot : public engine::Component {
  public:
    int matches = 1;
    BotProfile bot{0.8f, 0.3f, 0, 0.6f};

    int matchesPlayed() const { return played_; }

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    // Clicks the centre of the active object of that name; false when there is none.
    bool press(const char* name);
    void arrived(const std::string& scene);

    int played_ = 0;
    int seenLoads_ = -1;
    double arrived_s_ = 0;
    int step_ = 0;
    double adPressed_s_ = -1e9;  // when a house ad's CLOSE was last pressed
};

}  // namespace game
