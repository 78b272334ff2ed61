#pragma once
// Daily reminders: while the game runs it keeps a reminder pending 18 hours ahead (one when it
// starts, one more every ten minutes of game time), withdraws them all whenever the game comes
// back to the front, and quits on the back (Escape) key, except on a screen with a way back of
// its own (BackControl). One copy lives for the whole run: the menu that holds it loads again
// after every match, and a later copy destroys itself.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/Notifications.h"

namespace game {

class Notification : public engine::Component {
  public:
    static constexpr float kPeriod_s = 600;
    static constexpr auto kAhead = std::chrono::hours(18);

    inline static engine::Ref<Notification> instance;
    std::vector<std::string> Titles;
    std::vector<std::string> Subtitles;

    static engine::NotificationChannel channel();
    void SendNotification();

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onApplicationFocus(bool focused) override;

  private:
    bool duplicate_ = false;
};

}  // namespace game
