#pragma once
// A platform server's screens on the device, in the game's look (tournament/screens/):
// - the lobby: the player's balance, the open tournaments (name, entry fee, difficulty in words
//   with the pace of its balls, entrants and cap, time left, prize pool), one of them chosen;
//   ENTER joins it (one the player is in reads "Entered" and offers YOUR RESULTS instead),
//   PRACTICE plays alone at its difficulty (offline too), FAIR PLAY shows its
//   commitment and how to check it, MORE pages through more than three, BACK leaves. It asks the
//   server again every few seconds, and says so when the server cannot be reached (practice
//   still plays; ENTER then asks again).
// - the results: the score, the place ("4th of 23 so far"), what became of the submission and
//   the replay's verdict, the leaderboard around the player with rivals' scores and states, the
//   prize pool or the prize won, and the revealed seed behind FAIR PLAY once the tournament
//   closes; updated every few seconds until every entry is final, and back to the menu on
//   CONTINUE or by itself.
// Both answer the keyboard and a controller (ScreenKeys). Controls are named for tools and tests:
// "Tournament0".."Tournament2", "StartButton", "PracticeButton", "FairPlayButton", "MoreButton",
// "MenuButton", "ContinueButton" (and the panel's "FairPlayClose"); "Loading" shows until the
// lobby's first answer.
#include <cstdint>

#include "tournament/screens/FairPlayPanel.h"

namespace engine {
class Scene;
}  // namespace engine

namespace tournament {

struct Tournament;

// How often the screens ask the server again, in seconds of real time.
inline constexpr float kLobbyPoll_s = 5;
inline constexpr float kResultsPoll_s = 3;

void buildServerLobbyScreen(engine::Scene& scene);
void buildServerResultsScreen(engine::Scene& scene);

// What both screens share: the device's clock against the tournaments' times, the way back to
// the menu, and what FAIR PLAY shows of a tournament (`intro` says what its one seed meant).
namespace server_screens {
std::int64_t nowMs();
void openMenu();
FairPlayFacts fairPlayOf(const Tournament& t, std::string intro);
}  // namespace server_screens

}  // namespace tournament
