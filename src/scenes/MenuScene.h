#pragma once
// The menu scene, built in code: a gradient backdrop, the title (gradient lettering over a row of
// letter balls) that drops in and throws stars, the play button, settings, share, rate and how
// to play, the welcome and rating panels, the menu's settings panel, and the objects that live
// behind it (`MenuManager`, `MainFunctions`, `Notification`).
namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

inline constexpr const char* kMenuSceneName = "Menu";

void buildMenuScene(engine::Scene& scene);
void registerMenuScene(engine::SceneManager& scenes);

}  // namespace game
