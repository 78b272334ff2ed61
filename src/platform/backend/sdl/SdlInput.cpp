#include "platform/backend/sdl/SdlInput.h"

#include <cmath>

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Input.h"

namespace qm {
namespace {

constexpr SDL_FingerID kMouse = -1;

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void SdlInput::press(SDL_FingerID pointer, std::optional<Vec2> at, Input& input) {
    if (at) {
        pressed_[pointer] = *at;
        input.pointerDown(static_cast<long>(pointer), *at);
    } else {
        pressed_.erase(pointer);
    }
}

void SdlInput::move(SDL_FingerID pointer, std::optional<Vec2> at, Input& input) {
    if (!pressed_.contains(pointer)) return;
    // Off the canvas counts as off the button.
    input.pointerMove(static_cast<long>(pointer), at.value_or(Vec2{-1e9f, -1e9f}));
}

void SdlInput::release(SDL_FingerID pointer, std::optional<Vec2> at, Input& input) {
    const auto it = pressed_.find(pointer);
    if (it == pressed_.end()) return;
    const Vec2 from = it->second;
    pressed_.erase(it);
    input.pointerUp(static_cast<long>(pointer));
    // The click goes where the player aimed: a release just beside a small cell must not
    // reach its neighbour.
    if (at && distance(from, *at) <= kDragSlop) input.click(from);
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
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    input.keyDown(Key::Enter);
                    break;
                default:
                    input.keyDown(Key::Other);
                    break;
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.focus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.focus(false);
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

}  // namespace qm
