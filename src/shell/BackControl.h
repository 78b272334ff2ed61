#pragma once
// BackControl: a screen that Escape (or the back key) leaves by its own back control, as its
// back button does, instead of quitting the game. While one is shown, the reminders' quit on
// Escape (Notification) leaves the key to it.
#include <functional>

#include "platform/engine/Component.h"

namespace game {

class BackControl : public engine::Component {
  public:
    // Where back leads; set by the scene.
    std::function<void()> back;

    // The back button's press; Escape does the same.
    void goBack();

  protected:
    void onUpdate() override;
};

}  // namespace game
