#pragma once
// The building blocks of the platform's own screens (the results overlay, the house ads): they are
// drawn by the engine like any scene, above everything the game shows, and kept across scene
// loads until they close. Positions are canvas units from the parent's bottom-left corner.
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class Label;
class Scene;
class SceneObject;
}  // namespace engine

namespace tournament {

namespace screen {

// Above the game's every canvas.
inline constexpr int kPlatformSortOrder = 1000;
// The overlays' own colours: gold for scores and rewards, muted for captions.
inline constexpr engine::Color kGold = engine::Color::hex(0xFFC233);
inline constexpr engine::Color kMuted = engine::Color::hex(0xB8C2F0);

// A full-screen canvas with a dimmed backdrop that takes every tap meant for what lies under it.
engine::SceneObject& overlay(engine::Scene& scene, std::string name, int sortOrder,
                             engine::Color shade);
engine::SceneObject& node(engine::SceneObject& parent, std::string name, engine::Vec2 centre,
                          engine::Vec2 size);
engine::Image& picture(engine::SceneObject& parent, std::string name, engine::Vec2 centre,
                       engine::Vec2 size, engine::SpriteRef sprite,
                       engine::Color color = {1, 1, 1, 1});
engine::Label& text(engine::SceneObject& parent, std::string name, std::string value,
                    engine::Vec2 centre, engine::Vec2 size, float fontSize,
                    engine::Color color = {1, 1, 1, 1}, bool bold = true);

// A white rounded card, painted once and shared (tint it through the image's colour).
engine::SpriteRef card(int width, int height, int radius);

}  // namespace screen
}  // namespace tournament
