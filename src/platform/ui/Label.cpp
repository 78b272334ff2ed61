/*
 * Stores a label's text and turns an alignment into fractions, which the layout groups use too.
 */
#include "platform/ui/Label.h"

namespace engine {

void Label::setText(std::string text) {
    text_ = std::move(text);
}

Vec2 alignFactors(TextAlign align) {
    switch (align) {
        // y runs downwards, so top is 0 and bottom is 1: with 40 units free, Bottom moves the
        // content down by 40.
        case TextAlign::TopLeft:
            return {0, 0};
        case TextAlign::Top:
            return {0.5f, 0};
        case TextAlign::TopRight:
            return {1, 0};
        case TextAlign::Left:
            return {0, 0.5f};
        case TextAlign::Center:
            return {0.5f, 0.5f};
        case TextAlign::Right:
            return {1, 0.5f};
        case TextAlign::BottomLeft:
            return {0, 1};
        case TextAlign::Bottom:
            return {0.5f, 1};
        case TextAlign::BottomRight:
            return {1, 1};
    }
    return {0.5f, 0.5f};
}

}  // namespace engine
