#pragma once
// The gallery: one portrait screen showing the game's UI pieces as a match uses them (the top
// bar, the ball tube with its countdown ring, a card with daubs, the power meter, a slider and
// buttons), on one of the backdrops. It is the look's living reference: the gear changes the
// backdrop, card cells daub when pressed, and the back button (or Escape) returns to the menu.
namespace engine {
class Scene;
}

namespace game {

inline constexpr const char* kGallerySceneName = "Gallery";

void buildGalleryScene(engine::Scene& scene);

}  // namespace game
