#pragma once
// The settings panels' scene pieces, one look for the menu's and the match's: a dimmed backdrop
// (the panel's own image, hidden until shown) over everything, a card with the music and effects
// sliders and the haptics toggle, and a row of buttons (save; in the match also end match) that
// grows after the card. And the gear button that shows a panel.
#include "platform/engine/Math.h"

namespace engine {
class AudioSource;
class Button;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class SettingsPamel;
class SettingsPamel2;

inline constexpr int kSettingsSortOrder = 40;

// The match's panel, hidden, on its own canvas; `music` is the scene's music source, if any.
SettingsPamel& buildMatchSettings(engine::Scene& scene, engine::AudioSource* music);
// The menu's panel, hidden, on its own canvas.
SettingsPamel2& buildMenuSettings(engine::Scene& scene, engine::AudioSource* music);

// A round gear button under `parent` that shows `panel` when pressed.
engine::Button& buildGearButton(engine::SceneObject& parent, engine::Vec2 centre, float size,
                                engine::SceneObject& panel);

}  // namespace game
