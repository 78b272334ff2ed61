#pragma once
// The local platform's own screens, drawn by the engine with its plain UI pieces (the game's
// look is not theirs): the lobby (practice or paid entry, the difficulty, the start button, the
// recent matches, its own music at the platform's music level) and the results screen after a
// match (its score and seed, and a continue button back to the game's menu). Buttons are named
// so tools and tests can find them: "PracticeButton", "PaidButton", "Difficulty0".."Difficulty3",
// "StartButton", "MenuButton", "ContinueButton".
namespace engine {
class Scene;
}  // namespace engine

namespace tournament {

void buildLobbyScreen(engine::Scene& scene);
void buildResultsScreen(engine::Scene& scene);

}  // namespace tournament
