#pragma once
// The match's keyboard and controller play: its focus ring on a canvas above every panel.
namespace qm {
class Scene;
}

namespace quill {

class KeyboardPlay;

inline constexpr int kFocusRingSortOrder = 90;

KeyboardPlay& buildKeyboardPlay(qm::Scene& scene);

}  // namespace quill
