#pragma once
// SdlInput: turns window events into the engine's input. A press (mouse or finger) released near
// where it began is a click at the point that was pressed; one that travelled further is a drag
// and clicks nothing. Presses, moves while pressed and lifts also reach the engine (they drag
// sliders and show a held button pressed). Presses in the letterbox bars are ignored. Escape and
// the Android back key are keys, and so are the arrows, Tab, B, P, the digits 1-4 and a game
// controller's pad and buttons (see keyForControllerButton); focus changes (and going to or
// coming back from the background) are passed on. Careful: it keeps presses between frames, so
// it must live as long as the window.
#include <SDL.h>

#include <map>
#include <optional>

#include "platform/backend/sdl/SdlControllers.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace engine {

class SdlWindow;

class SdlInput {
  public:
    explicit SdlInput(const SdlWindow& window) : window_(window) {}

    // Queues what the event means into `input`, for the engine's next frame.
    void handle(const SDL_Event& event, Input& input);
    bool quitRequested() const { return quit_; }

    // The key a controller button stands for, if any.
    static std::optional<Key> keyForControllerButton(Uint8 button);

    // Further than this (canvas units) between press and release is a drag, not a click.
    static constexpr float kDragSlop = 60;

  private:
    void press(SDL_FingerID pointer, std::optional<Vec2> at, Input& input);
    void move(SDL_FingerID pointer, std::optional<Vec2> at, Input& input);
    void release(SDL_FingerID pointer, std::optional<Vec2> at, Input& input);

    const SdlWindow& window_;
    std::map<SDL_FingerID, Vec2> pressed_;  // by finger; the mouse is kMouse
    bool quit_ = false;
    SdlControllers controllers_;
};

}  // namespace engine
