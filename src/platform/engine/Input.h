#pragma once
// Input: what the window (or a test) reports between frames, handed to the game at the start of
// the next frame: clicks at canvas points, key presses and focus changes.
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace qm {

enum class Key { Escape, Back, Space, Enter, Other };

class Input {
  public:
    void click(Vec2 canvasPoint) { clicks_.push_back(canvasPoint); }
    void keyDown(Key key) { keys_.push_back(key); }
    void focus(bool focused) { focus_.push_back(focused); }

    bool keyDownThisFrame(Key key) const;
    const std::vector<Key>& keysThisFrame() const { return frameKeys_; }

    // The engine's input phase: routes the queued clicks and focus changes, keeps this frame's
    // keys readable until the next phase.
    void dispatch(const std::function<void(Vec2)>& onClick,
                  const std::function<void(bool)>& onFocus);

  private:
    std::vector<Vec2> clicks_;
    std::vector<Key> keys_, frameKeys_;
    std::vector<bool> focus_;
};

}  // namespace qm
