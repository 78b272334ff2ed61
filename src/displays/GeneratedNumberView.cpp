#include "displays/GeneratedNumberView.h"

#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace game {
namespace {

constexpr engine::Color kCalledBackground{1, 0, 0, 1};
constexpr engine::Color kCalledText{1, 1, 1, 1};

}  // namespace

void GeneratedNumberView::onCreate() {
    _text = object().getInChildren<engine::Label>();
    _button = object().get<engine::Button>();
}

void GeneratedNumberView::SetNumber(std::int32_t number) {
    _text->setText(std::to_string(number));
}

void GeneratedNumberView::Disable() {
    _button->interactable = false;
}

void GeneratedNumberView::MarkAsGenerated() {
    // Pressed and selected colours, the multiplier and the fade stay as the scene set them; the
    // button is never interactable, so the disabled colour is the one drawn.
    engine::ButtonColors colors = _button->colors;
    colors.normal = kCalledBackground;
    colors.highlighted = kCalledBackground;
    colors.disabled = kCalledBackground;
    _button->colors = colors;
    _text->color = kCalledText;
    _generated = true;
}

}  // namespace game
