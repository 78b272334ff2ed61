#pragma once
// AutoContinue: a results screen goes on by itself once nobody has touched a key for `after_s`
// seconds of real time (as the match's summary does), counting down on its label; any key press
// starts the wait again, so a player reading the leaderboard by keyboard is never hurried off.
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace engine {
class Label;
}  // namespace engine

namespace tournament {

class AutoContinue : public engine::Component {
  public:
    static constexpr float kAfter_s = 45;

    float after_s = kAfter_s;
    engine::Label* label = nullptr;  // `counting` and "12 s"; may be null
    std::string counting = "Back to the menu in ";
    std::function<void()> then;

    float left_s() const { return after_s - waited_s_; }

  protected:
    void onUpdate() override;

  private:
    float waited_s_ = 0;
    int shown_s_ = -1;
    bool done_ = false;
};

}  // namespace tournament
