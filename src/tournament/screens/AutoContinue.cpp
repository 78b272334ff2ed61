/*
 * Counts real time since the last key press, shows what is left and runs the follow-up once.
 */
#include "tournament/screens/AutoContinue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

namespace tournament {

void AutoContinue::onUpdate() {
    if (done_) return;
    if (!engine().input().keysThisFrame().empty()) waited_s_ = 0;
    waited_s_ += static_cast<float>(engine().clock().unscaledDeltaTime());
    if (label != nullptr) {
        // Rounded up, so 11.2 s left reads as 12 and 0 appears only when the wait is over.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0f, left_s())));
        if (seconds != shown_s_) label->setText(counting + std::to_string(seconds) + " s");
        shown_s_ = seconds;
    }
    if (waited_s_ < after_s) return;
    // Set before the call, so later updates cannot run it again.
    done_ = true;
    if (then) then();
}

}  // namespace tournament
