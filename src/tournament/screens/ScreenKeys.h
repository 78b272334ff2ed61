#pragma once
// The keys of a platform screen, through the game's own keyboard play (KeyboardPlay), so the
// menu, the match and these screens answer the same keys: Tab and the arrows move the yellow
// ring over the screen's controls, Enter and Space press the one in it (a controller's pad,
// shoulders and A arrive as those keys), and the ring starts on the screen's main control.
// Escape and Back close the fair-play panel when it is open, and otherwise do `back`.
#include <functional>

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace tournament {

class FairPlayPanel;

void addScreenKeys(engine::Scene& scene, engine::Button& main, FairPlayPanel* panel,
                   std::function<void()> back);

}  // namespace tournament
