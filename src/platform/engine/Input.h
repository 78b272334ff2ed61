#pragma once
// Input: what the window (or a test) reports between frames, handed to the game at the start of
// the next frame: clicks at canvas points, key presses, focus changes, and the pointer's press,
// moves and release (what drags a slider), all in the order they happened.
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace qm {

enum class Key { Escape, Back, Space, Enter, Other };

struct PointerEvent {
    enum class Phase { Click, Down, Move, Up };
    Phase phase = Phase::Click;
    Vec2 at{};
    // On Up: the click the release makes, when it is one (at the point first pressed).
    std::optional<Vec2> click{};
};

class Input {
  public:
    void click(Vec2 canvasPoint) { pointer_.push_back({PointerEvent::Phase::Click, canvasPoint}); }
    void pointerDown(Vec2 at) { pointer_.push_back({PointerEvent::Phase::Down, at}); }
    void pointerMove(Vec2 at) { pointer_.push_back({PointerEvent::Phase::Move, at}); }
    void pointerUp(Vec2 at, std::optional<Vec2> click) {
        pointer_.push_back({PointerEvent::Phase::Up, at, click});
    }
    void keyDown(Key key) { keys_.push_back(key); }
    void focus(bool focused) { focus_.push_back(focused); }

    bool keyDownThisFrame(Key key) const;
    const std::vector<Key>& keysThisFrame() const { return frameKeys_; }

    // The engine's input phase: routes the queued clicks and focus changes, keeps this frame's
    // keys readable until the next phase.
    void dispatch(const std::function<void(const PointerEvent&)>& onPointer,
                  const std::function<void(bool)>& onFocus);

  private:
    std::vector<PointerEvent> pointer_, dispatching_;
    std::vector<Key> keys_, frameKeys_;
    std::vector<bool> focus_, dispatchedFocus_;
};

}  // namespace qm
