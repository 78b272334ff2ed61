#pragma once
// Input: what the window (or a test) reports between frames, handed to the game at the start of
// the next frame: clicks at canvas points, key presses, focus changes, and each pointer's press,
// moves and lift (what drags a slider and shows a held button pressed), in the order they came.
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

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

// Where a pointer is when it is held off the canvas (or lifted without a place).
inline constexpr Vec2 kOffCanvas{-1e9f, -1e9f};

struct PointerEvent {
    enum class Phase { Click, Down, Move, Up };
    Phase phase = Phase::Click;
    Vec2 at{};
    // On Up: the click the release makes, when it is one (at the point first pressed).
    std::optional<Vec2> click{};
    long pointer = 0;  // tells fingers apart
};

class Input {
  public:
    void click(Vec2 canvasPoint) { pointer_.push_back({PointerEvent::Phase::Click, canvasPoint}); }
    void pointerDown(long pointer, Vec2 at) {
        pointer_.push_back({PointerEvent::Phase::Down, at, std::nullopt, pointer});
    }
    // `at` may be kOffCanvas: the pointer is still down but off the canvas.
    void pointerMove(long pointer, Vec2 at) {
        pointer_.push_back({PointerEvent::Phase::Move, at, std::nullopt, pointer});
    }
    // A lift, with the click it makes when it is one; without a place it clicks nothing.
    void pointerUp(long pointer, Vec2 at, std::optional<Vec2> click) {
        pointer_.push_back({PointerEvent::Phase::Up, at, click, pointer});
    }
    void pointerUp(long pointer) { pointerUp(pointer, kOffCanvas, std::nullopt); }
    // The single pointer of tests and mice.
    void pointerDown(Vec2 at) { pointerDown(0, at); }
    void pointerMove(Vec2 at) { pointerMove(0, at); }
    void pointerUp(Vec2 at, std::optional<Vec2> click) { pointerUp(0, at, click); }
    void keyDown(Key key) { keys_.push_back(key); }
    void focus(bool focused) { focus_.push_back(focused); }

    bool keyDownThisFrame(Key key) const;
    const std::vector<Key>& keysThisFrame() const { return frameKeys_; }
    // How often it went down since the last frame (quick presses on a slow frame add up).
    int keyDownCount(Key key) const;

    // The engine's input phase: routes the queued focus changes, then the pointer's events in
    // order, and keeps this frame's keys readable until the next phase.
    void dispatch(const std::function<void(const PointerEvent&)>& onPointer,
                  const std::function<void(bool)>& onFocus);

  private:
    std::vector<PointerEvent> pointer_, dispatching_;
    std::vector<Key> keys_, frameKeys_;
    std::vector<bool> focus_, dispatchedFocus_;
};

}  // namespace engine
