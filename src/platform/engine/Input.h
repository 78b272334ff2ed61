#pragma once
// Input: what the window (or a test) reports between frames, handed to the game at the start of
// the next frame: clicks at canvas points, presses held down (for the pressed look), key presses
// and focus changes.
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace qm {

// Keys the game reads; a game controller's pad and buttons arrive as the same keys.
enum class Key {
    Escape,
    Back,
    Space,
    Enter,
    Tab,
    Left,
    Right,
    Up,
    Down,
    B,
    P,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Other
};

// A finger or the mouse going down, moving while down, or lifting; `pointer` tells fingers apart.
struct PointerChange {
    enum class Kind { Down, Move, Up } kind;
    long pointer;
    Vec2 at;
};

class Input {
  public:
    void click(Vec2 canvasPoint) { clicks_.push_back(canvasPoint); }
    void pointerDown(long pointer, Vec2 at) {
        pointers_.push_back({PointerChange::Kind::Down, pointer, at});
    }
    void pointerMove(long pointer, Vec2 at) {
        pointers_.push_back({PointerChange::Kind::Move, pointer, at});
    }
    void pointerUp(long pointer) { pointers_.push_back({PointerChange::Kind::Up, pointer, {}}); }
    void keyDown(Key key) { keys_.push_back(key); }
    void focus(bool focused) { focus_.push_back(focused); }

    bool keyDownThisFrame(Key key) const;
    // How often it went down since the last frame (quick presses on a slow frame add up).
    int keyDownCount(Key key) const;

    // The engine's input phase: routes the queued focus changes, pointer changes and clicks (in
    // that order), keeps this frame's keys readable until the next phase.
    void dispatch(const std::function<void(Vec2)>& onClick,
                  const std::function<void(bool)>& onFocus,
                  const std::function<void(const PointerChange&)>& onPointer = {});

  private:
    std::vector<Vec2> clicks_;
    std::vector<PointerChange> pointers_;
    std::vector<Key> keys_, frameKeys_;
    std::vector<bool> focus_;
};

}  // namespace qm
