#pragma once
// The building blocks of the platform's own screens (the results overlay, the house ads): they are
// drawn by the engine like any scene, above everything the game shows, and kept across scene
// loads until they close. Positions are canvas units from the parent's bottom-left corner.
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

namespace qm {

class Image;
class Label;
class Scene;
class SceneObject;

namespace screen {

// Above the game's every canvas.
inline constexpr int kPlatformSortOrder = 1000;
// The overlays' own colours: gold for scores and rewards, muted for captions.
inline constexpr Color kGold = Color::hex(0xFFC233);
inline constexpr Color kMuted = Color::hex(0xB8C2F0);

// A full-screen canvas with a dimmed backdrop that takes every tap meant for what lies under it.
SceneObject& overlay(Scene& scene, std::string name, int sortOrder, Color shade);
SceneObject& node(SceneObject& parent, std::string name, Vec2 centre, Vec2 size);
Image& picture(SceneObject& parent, std::string name, Vec2 centre, Vec2 size, SpriteRef sprite,
               Color color = {1, 1, 1, 1});
Label& text(SceneObject& parent, std::string name, std::string value, Vec2 centre, Vec2 size,
            float fontSize, Color color = {1, 1, 1, 1}, bool bold = true);

// A white rounded card, painted once and shared (tint it through the image's colour).
SpriteRef card(int width, int height, int radius);

}  // namespace screen
}  // namespace qm
