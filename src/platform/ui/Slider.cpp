/*
 * Keeps a clamped value and mirrors it in the fill and the handle. Both setters and a press end in
 * the same clamp and refresh; only setValue compares before and after, so pushing further past a
 * limit raises nothing.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::setValueWithoutNotify(float v) {
    // The limits are sorted first because clamp needs low before high; minValue may be the larger
    // one.
    value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    refresh();
}

void Slider::setValue(float v) {
    const float before = value_;
    setValueWithoutNotify(v);
    if (value_ != before) valueChanged.raise(value_);
}

void Slider::pressAt(Vec2 p) {
    if (!interactable) return;
    const RectTransform* rect = object().get<RectTransform>();
    if (rect == nullptr) return;
    const Rect r = rect->worldRect();
    if (r.width <= 0) return;
    // With limits 0 and 10, a press 25 units into a width of 100 sets 2.5.
    const float t = std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::refresh() {
    const float t = normalizedValue();
    if (fill != nullptr) fill->setFillAmount(t);
    if (handle != nullptr) {
        if (auto* h = handle->get<RectTransform>()) {
            h->anchorMin.x = h->anchorMax.x = t;
            h->setAnchoredPosition({0, h->anchoredPosition().y});
        }
    }
}

}  // namespace engine
