/*
 * Builds the lobby and the results screen and connects their buttons to PlatformManager, through
 * which matches start and the menu opens. Both builders do nothing unless the engine's platform
 * service is a LocalPlatform. In the lobby the choice buttons write to one LobbyScreen component,
 * which the start button reads when it is pressed. The next match is dealt while the lobby is
 * being built, so its commitment can be shown ahead of play. The results screen finds the
 * submitted score by the platform's current seed and reveals the seed of the dealt match.
 */
#include "tournament/local/PlatformScreens.h"

#include <array>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tournament/local/LocalPlatform.h"
#include "tournament/local/PlatformManager.h"
#include "tournament/local/RecordOffer.h"
#include "tournament/screens/AutoContinue.h"
#include "tournament/screens/FairPlayPanel.h"
#include "tournament/screens/ScreenKeys.h"
#include "tournament/screens/ScreenLook.h"
#include "tournament/screens/ScreenText.h"

namespace tournament {
namespace {

using engine::Vec2;
using namespace look;

// Both the number of rows asked of the ledger and the cap on rows drawn, since a list from the
// manager may be longer. Rows start at 455 and step down by 150, so a fourth would sit at 5, on
// the panel's bottom edge.
constexpr int kRecentShown = 3;
// The widest line of kSmallestText a panel row holds, in characters.
constexpr std::size_t kRowChars = 24;

void openMenu() {
    // The manager is looked up at the moment of the press; when there is none, the press does
    // nothing.
    if (PlatformManager* m = PlatformManager::instance.get()) m->openMenu();
}

// The lobby's choices; the buttons show which are taken, and a line says what the level does.
class LobbyScreen : public engine::Component {
  public:
    std::array<Choice*, 2> kinds{};  // practice, paid entry
    std::array<Choice*, 4> levels{};
    engine::Label* pace = nullptr;
    bool practice = true;
    int difficulty = 1;

    void refresh() {
        // Index 0 is practice. With practice true only index 0 compares equal, with practice false
        // only index 1, so exactly one of the two shows as taken.
        for (std::size_t i = 0; i < kinds.size(); ++i)
            kinds[i]->show((i == 0) == practice);
        for (std::size_t i = 0; i < levels.size(); ++i)
            levels[i]->show(static_cast<int>(i) == difficulty);
        pace->setText(words::difficultySpeed(difficulty) + ": " + words::ballPace(difficulty));
    }
};

std::vector<RecentMatch> recentMatches(const LocalPlatform& platform) {
    const PlatformManager* manager = PlatformManager::instance.get();
    // A callback set on the manager replaces the ledger altogether: if it returns an empty list,
    // the lobby says there are no matches and does not fall back to the ledger.
    if (manager != nullptr && manager->recentMatches) return manager->recentMatches();
    // The ledger's newest matches; a difficulty that is not a number shows as 0.
    std::vector<RecentMatch> rows;
    for (const LedgerRow& row : platform.matchLedger().recent(kRecentShown)) {
        rows.push_back({.seed = row.seed.value_or(0),
                        .difficulty = std::atoi(row.difficulty.c_str()),
                        .practice = row.practice,
                        .startTime = row.startedAt,
                        .scoreText = row.score,
                        .outcome = row.outcome});
    }
    return rows;
}

// Without a manager this gives 120, the same as the manager's own default, so the lobby can still
// be built.
float matchTime_s() {
    const PlatformManager* manager = PlatformManager::instance.get();
    return manager != nullptr ? manager->matchTime_s : 120;
}

void buildChoices(engine::SceneObject& root, LobbyScreen& lobby) {
    constexpr Vec2 kSize{1020, 660};
    engine::SceneObject& c = panel(root, "Choices", {540, 1380}, kSize).object();
    caption(c, "MATCH", {510, 605}, 940);
    lobby.kinds[0] = &Choice::make(c, "PracticeButton", "PRACTICE", {270, 510}, {460, 130});
    lobby.kinds[1] = &Choice::make(c, "PaidButton", "PAID ENTRY", {750, 510}, {460, 130});
    caption(c, "DIFFICULTY", {510, 400}, 940);
    for (int i = 0; i < 4; ++i) {
        std::string name = words::difficultyName(i);
        // toupper() is undefined for negative values, which a plain char may hold, hence the cast
        // to unsigned char first.
        for (char& ch : name)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // The index is also the difficulty value that refresh() compares with. The centres fall at
        // 141, 387, 633 and 879; with buttons 240 wide the row runs from 21 to 999, leaving 21
        // units on each side of the 1020 panel.
        lobby.levels[static_cast<std::size_t>(i)] =
            &Choice::make(c, "Difficulty" + std::to_string(i), name,
                          {141 + 246 * static_cast<float>(i), 305}, {240, 130});
    }
    lobby.pace = &text(c, "Pace", "", {510, 190}, {940, kLine});
    text(c, "Clock", "Same " + words::clockText(matchTime_s()) + " clock at every level",
         {510, 100}, {940, kLine}, {.color = kCaption});

    // The handlers keep a reference to the lobby, so they must not outlive it; that is why it is
    // passed as the subscription's owner.
    lobby.kinds[0]->button->onClick.subscribeOwned(lobby, [&lobby] {
        lobby.practice = true;
        lobby.refresh();
    });
    lobby.kinds[1]->button->onClick.subscribeOwned(lobby, [&lobby] {
        lobby.practice = false;
        lobby.refresh();
    });
    for (int i = 0; i < 4; ++i) {
        // i is captured by value: each button keeps its own level, and the loop variable is gone
        // by the time of a press.
        lobby.levels[static_cast<std::size_t>(i)]->button->onClick.subscribeOwned(
            lobby, [&lobby, i] {
                lobby.difficulty = i;
                lobby.refresh();
            });
    }
    // Lights the defaults, practice and level 1, and fills the empty Pace line. It has to come
    // after everything above, because refresh() uses all six choices and the label without a null
    // check.
    lobby.refresh();
}

void buildRecent(engine::SceneObject& root, const LocalPlatform& platform) {
    engine::SceneObject& r = panel(root, "RecentMatches", {540, 560}, {1020, 600}).object();
    caption(r, "RECENT MATCHES", {510, 545}, 940);
    const std::vector<RecentMatch> rows = recentMatches(platform);
    if (rows.empty()) text(r, "NoMatches", "No matches yet", {510, 330}, {940, kLine});
    // The clock is read once, so all rows are worded against the same moment.
    const std::time_t now = std::time(nullptr);
    for (int i = 0; i < kRecentShown && i < static_cast<int>(rows.size()); ++i) {
        const RecentMatch& m = rows[static_cast<std::size_t>(i)];
        const float y = 455 - 150 * static_cast<float>(i);
        const std::string when = words::localTime(m.startTime, now);
        // Time and score share a line, so their texts are held to 19 and 6 characters to keep them
        // apart. The boxes differ in width but both start at x 40 (480 - 440 here, 510 - 470 for
        // the outcome), which lines up the left edges.
        text(r, "When", words::fit(when + " · " + words::difficultyName(m.difficulty), 19),
             {480, y}, {880, kLine}, {.align = engine::TextAlign::Left});
        text(r, "Score", words::fit(m.scoreText, 6), {510, y}, {940, kLine},
             {.color = kGold, .bold = true, .align = engine::TextAlign::Right});
        text(r, "Outcome",
             words::fit(std::string(m.practice ? "Practice" : "Paid entry") + " · " +
                            words::outcomeWords(m.outcome),
                        kRowChars),
             {510, y - kLine}, {940, kLine}, {.color = kCaption, .align = engine::TextAlign::Left});
    }
}

// What the fair-play panel shows of a local match; its seed is shown once revealed.
FairPlayFacts matchFacts(const DealtMatch& match, std::string intro) {
    // The seed is left out on purpose: the lobby shows these facts before the match is played.
    // Only the results screen adds it.
    return {.intro = std::move(intro),
            .idCaption = "MATCH",
            .id = match.id,
            .commitment = match.commitment};
}

// A FAIR PLAY button at `centre` that opens the panel on `facts`.
FairPlayPanel& fairPlayButton(engine::SceneObject& root, Vec2 centre, FairPlayFacts facts) {
    FairPlayPanel& panel = FairPlayPanel::build(root.scene());
    engine::Button& fair = button(root, "FairPlayButton", "FAIR PLAY", centre, {470, 130}, kOther);
    // The handler runs long after this function has returned, so it owns its facts, while the
    // panel and button are objects in the scene and are held by reference.
    fair.onClick.subscribeOwned(
        root, [&panel, &fair, facts = std::move(facts)] { panel.show(facts, &fair); });
    return panel;
}

// What became of the match's score, in a line that fits the results card.
std::string fateText(ScoreFate fate, const std::string& failure) {
    // Refused and Unkept share the line that gives the reason, held to 48 characters because the
    // label is two lines high. None leaves the switch for the general line below. There is no
    // default case, so a compiler can warn when a new fate is not handled.
    switch (fate) {
        case ScoreFate::Accepted:
            return "Score received";
        case ScoreFate::Pending:
            return "Not sent yet: kept for the next start";
        case ScoreFate::Refused:
        case ScoreFate::Unkept:
            return words::fit("Not received: " + failure, 2 * kRowChars);
        case ScoreFate::Forfeited:
            return "Forfeited: left unfinished";
        case ScoreFate::None:
            break;
    }
    return "No score was received for this match";
}

}  // namespace

void buildLobbyScreen(engine::Scene& scene) {
    auto* platform = dynamic_cast<LocalPlatform*>(scene.engine().services().platform.get());
    if (platform == nullptr) return;
    engine::SceneObject& root = look::screen(scene, "PlatformLobby", *platform);
    header(root, "Local play: no coins move");

    auto& lobby = root.add<LobbyScreen>();
    buildChoices(root, lobby);
    engine::Button& start =
        button(root, "StartButton", "START MATCH", {540, 965}, {760, 160}, kMain);
    // The choices are read at the press, not when the screen is built, so the last ones picked
    // count.
    start.onClick.subscribeOwned(lobby, [&lobby] {
        if (PlatformManager* m = PlatformManager::instance.get())
            m->startMatch(lobby.practice, lobby.difficulty);
    });
    buildRecent(root, *platform);

    // The next match is dealt now, so its commitment is there to see before START MATCH.
    const DealtMatch& next = platform->dealNextMatch();
    FairPlayFacts facts = matchFacts(next,
                                     "Your next match's seed is already set: it decides every "
                                     "ball and your card.");
    // The facts hold no seed yet, so the player is told when it will come.
    facts.untilRevealed = "shown with the results";
    FairPlayPanel& fairPlay = fairPlayButton(root, {290, 150}, std::move(facts));
    button(root, "MenuButton", "BACK", {790, 150}, {470, 130}, kOther)
        .onClick.subscribeOwned(lobby, [] { openMenu(); });
    addScreenKeys(scene, start, &fairPlay, [] { openMenu(); });
}

void buildResultsScreen(engine::Scene& scene) {
    auto* platform = dynamic_cast<LocalPlatform*>(scene.engine().services().platform.get());
    if (platform == nullptr) return;
    engine::SceneObject& root = look::screen(scene, "PlatformResults", *platform);
    root.add<RecordOffer>();
    header(root, "Match results");

    const SubmittedScore* last = nullptr;
    // Searched from the newest entry back, so the latest score wins if a seed occurs twice. When
    // no entry has the seed, last stays null: the score shows as "-" and the Kind line is left
    // out.
    for (auto it = platform->ledger().rbegin(); it != platform->ledger().rend(); ++it) {
        if (it->seed == platform->seed()) {
            last = &*it;
            break;
        }
    }
    engine::SceneObject& c = panel(root, "Result", {540, 1330}, {1000, 700}).object();
    caption(c, "YOUR SCORE", {500, 640}, 920);
    text(c, "Score", last ? last->scoreText : "-", {500, 490}, {940, 220},
         {.size = 200, .color = kGold, .bold = true});
    if (last) {
        // A match without this parameter counts as level 0, and so does a value that atoi() cannot
        // read.
        const auto level = last->match.gameParams.find("difficult");
        const int difficulty =
            level != last->match.gameParams.end() ? std::atoi(level->second.c_str()) : 0;
        text(c, "Kind",
             std::string(last->match.isPractice() ? "Practice" : "Paid entry") + " · " +
                 words::difficultyName(difficulty),
             {500, 330}, {940, kLine}, {.color = kCaption});
    }
    text(c, "Fate", fateText(platform->scoreFate(), platform->lastFailure()), {500, 170},
         {940, 2 * kLine}, {.wrap = true});

    auto& then = root.add<AutoContinue>();
    engine::Button& next =
        button(root, "ContinueButton", "CONTINUE", {540, 800}, {640, 170}, kMain);
    next.onClick.subscribeOwned(root, [] { openMenu(); });
    // The seed is revealed with the id it was committed with, so the lobby's commitment checks.
    const DealtMatch dealt = platform->dealtMatch();
    FairPlayFacts facts = matchFacts(
        dealt, "This seed decided every ball and your card, and was set before you played.");
    facts.seed = dealt.seed;
    FairPlayPanel& fairPlay = fairPlayButton(root, {540, 590}, std::move(facts));
    // Created empty; AutoContinue writes the countdown into it from its first update on.
    then.label = &text(root, "AutoContinue", "", {540, 440}, {1000, kLine}, {.color = kCaption});
    // The end of the countdown takes the same way to the menu as the CONTINUE button.
    then.then = [] { openMenu(); };
    addScreenKeys(scene, next, &fairPlay, [] { openMenu(); });
}

}  // namespace tournament
