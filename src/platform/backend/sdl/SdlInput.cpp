/*
 * Each SDL event goes through handle, which has the window turn pointer positions into canvas
 * points and passes them to press, move or release, and which turns keys and controller buttons
 * into Key values. The three pointer methods share pressed_, the point where each pointer went
 * down: press adds the entry, move needs it and release takes it out, so a move or lift without a
 * recorded press goes no further. Losing focus ends the presses still held and empties the map.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <cmath>

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Input.h"

namespace engine {
namespace {

// Mouse and fingers go through the same methods and the same map; the mouse does so under this id.
constexpr SDL_FingerID kMouse = -1;

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Enter and the digits 1-4 count the same from the main keys and the keypad. Escape, Space and the
// back key don't get here, as handle picks them out first. A key without a case still reaches the
// engine, as Key::Other, while a controller button without one is dropped.
Key keyFor(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_b:
            return Key::B;
        case SDLK_p:
            return Key::P;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Digit3;
        case SDLK_4:
        case SDLK_KP_4:
            return Key::Digit4;
        default:
            return Key::Other;
    }
}

}  // namespace

std::optional<Key> SdlInput::keyForControllerButton(Uint8 button) {
    // The pad moves, A marks or presses, X claims, Y takes the first offer, the shoulders cycle
    // controls like Tab, Start pauses and B backs out.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::B;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::Digit1;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::Tab;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::P;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

void SdlInput::press(SDL_FingerID pointer, std::optional<Vec2> at, Input& input) {
    if (at) {
        pressed_[pointer] = *at;
        input.pointerDown(static_cast<long>(pointer), *at);
    } else {
        // A press off the canvas leaves no entry, and one left over from an earlier press of this
        // pointer goes too, so the lift that follows cannot click at the old point.
        pressed_.erase(pointer);
    }
}

void SdlInput::move(SDL_FingerID pointer, std::optional<Vec2> at, Input& input) {
    // A mouse moving with no button held, or a pointer that went down off the canvas, has no entry
    // and is not passed on.
    if (!pressed_.contains(pointer)) return;
    // Off the canvas counts as off the button.
    input.pointerMove(static_cast<long>(pointer), at.value_or(kOffCanvas));
}

void SdlInput::release(SDL_FingerID pointer, std::optional<Vec2> at, Input& input) {
    const auto it = pressed_.find(pointer);
    if (it == pressed_.end()) return;
    // Copied out first, as the erase invalidates `it`.
    const Vec2 from = it->second;
    pressed_.erase(it);
    // The click goes where the player aimed: a release just beside a small cell must not
    // reach its neighbour.
    std::optional<Vec2> click;
    // Exactly kDragSlop still clicks: pressed at (100, 100), a lift at (136, 148) is 60 away and
    // clicks at (100, 100), while one at (137, 148) only ends the press. A lift off the canvas
    // clicks nothing and is reported at the pressed point.
    if (at && distance(from, *at) <= kDragSlop) click = from;
    input.pointerUp(static_cast<long>(pointer), at.value_or(from), click);
}

void SdlInput::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; they are taken as fingers instead.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const auto at = window_.canvasPointAtWindow(
                {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                press(kMouse, at, input);
            } else {
                release(kMouse, at, input);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            move(kMouse,
                 window_.canvasPointAtWindow(
                     {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}),
                 input);
            break;
        case SDL_FINGERMOTION:
            // The reverse of the mouse checks above: SDL can also report the mouse as a finger,
            // and that pointer is already followed under kMouse.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            move(e.tfinger.fingerId, window_.canvasPointAtTouch({e.tfinger.x, e.tfinger.y}), input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const auto at = window_.canvasPointAtTouch({e.tfinger.x, e.tfinger.y});
            if (e.type == SDL_FINGERDOWN) {
                press(e.tfinger.fingerId, at, input);
            } else {
                release(e.tfinger.fingerId, at, input);
            }
            break;
        }
        case SDL_KEYDOWN:
            // A key held down sends repeats; only its first event counts.
            if (e.key.repeat != 0) break;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                    input.keyDown(Key::Escape);
                    break;
                case SDLK_AC_BACK:
                    input.keyDown(Key::Back);
                    break;
                case SDLK_SPACE:
                    input.keyDown(Key::Space);
                    break;
                default:
                    input.keyDown(keyFor(e.key.keysym.sym));
                    break;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            controllers_.open(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllers_.close(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const auto key = keyForControllerButton(e.cbutton.button)) input.keyDown(*key);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.focus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.focus(false);
                // Each held pointer is lifted without naming a click point; should its real lift
                // still arrive later, release finds no entry and ignores it.
                for (const auto& [pointer, at] : pressed_)
                    input.pointerUp(static_cast<long>(pointer));
                pressed_.clear();  // the release goes to another window
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            input.focus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            input.focus(true);
            break;
        default:
            break;
    }
}

}  // namespace engine
