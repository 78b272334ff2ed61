#pragma once
// SdlInput: turns window events into the engine's input. A press released near where it began
// (mouse or finger) is a click at the release point on the canvas; presses in the letterbox bars
// are ignored. Escape and the Android back key are keys; focus changes are passed on.
#include <SDL.h>

#include <map>
#include <optional>

#include "platform/engine/Math.h"

namespace qm {

class Input;
class SdlWindow;

class SdlInput {
public:
    SdlInput(Input& input, const SdlWindow& window) : input_(input), window_(window) {}

    void handle(const SDL_Event& event);
    bool quitRequested() const { return quit_; }

    // Further than this (canvas units) between press and release is a drag, not a click.
    static constexpr float kDragSlop = 60;

private:
    void press(SDL_FingerID pointer, std::optional<Vec2> at);
    void release(SDL_FingerID pointer, std::optional<Vec2> at);

    Input& input_;
    const SdlWindow& window_;
    std::map<SDL_FingerID, Vec2> pressed_;  // by finger; the mouse is kMouse
    bool quit_ = false;
};

}  // namespace qm
