#include "platform/web/BrowserVibration.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, pageVibrate, (int length_ms), {
    return Module.quillmere.vibrate(length_ms) ? 1 : 0;
});
// clang-format on

}  // namespace

void BrowserVibration::playClip(const HapticClip& clip) {
    // As the controller's rumble: a clip shorter than a motor can start is felt as 20 ms.
    const int length_ms = static_cast<int>(std::lround(std::max(clip.duration_s, 0.02f) * 1000));
    if (pageVibrate(length_ms) != 0 || toldUnavailable_) return;
    toldUnavailable_ = true;
    Log::info("Haptics: this browser cannot vibrate");
}

}  // namespace engine
