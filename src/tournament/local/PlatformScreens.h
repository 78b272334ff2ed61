#pragma once
// The local platform's own screens, in the game's look (tournament/screens/ScreenLook.h): the
// lobby (practice or paid entry, the difficulty in words with what it does, the start button,
// the recent matches in local time, a fair-play panel with the next match's commitment, its own
// music at the platform's music level) and the results screen after a match (its score, what
// became of it, and the revealed seed behind the fair-play panel), which goes back to the
// game's menu on CONTINUE or by itself. Both answer the keyboard and a controller (ScreenKeys):
// the ring starts on START MATCH and on CONTINUE; Escape goes back to the menu. Buttons are named
// so tools and tests can find them: "PracticeButton", "PaidButton", "Difficulty0".."Difficulty3",
// "StartButton", "FairPlayButton", "MenuButton", "ContinueButton" (and the panel's
// "FairPlayClose").
namespace engine {
class Scene;
}  // namespace engine

namespace tournament {

void buildLobbyScreen(engine::Scene& scene);
void buildResultsScreen(engine::Scene& scene);

}  // namespace tournament
