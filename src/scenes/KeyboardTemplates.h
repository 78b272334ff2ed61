#pragma once
// The match's keyboard and controller play: its focus ring on a canvas above every panel.
namespace engine {
class Scene;
}

namespace game {

class KeyboardPlay;

inline constexpr int kFocusRingSortOrder = 90;

KeyboardPlay& buildKeyboardPlay(engine::Scene& scene);

}  // namespace game
