/*
 * Builds the platform's two screens, the lobby and the match results, as trees of scene objects
 * under a root that carries a Canvas. Both builders first need the scene's platform to be a
 * LocalPlatform, then lay out labels, panels and buttons through the small helpers here. The lobby
 * keeps the player's choices in a LobbyScreen component: a tap changes a choice and repaints the
 * buttons, and the start button hands the choices to PlatformManager. The results screen reads the
 * ledger, the score's fate and the dealt match once, while it is built.
 */
#include "platform/services/PlatformScreens.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LocalPlatform.h"
#include "platform/services/PlatformManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpritePainter.h"

namespace qm {
namespace {

constexpr Color kBackground = Color::hex(0x10141C);
constexpr Color kPanel = Color::hex(0x1C2330);
constexpr Color kText = Color::hex(0xE6EAF2);
constexpr Color kMuted = Color::hex(0x8B95A8);
constexpr Color kAccent = Color::hex(0x3FB6A8);
constexpr Color kChoice = Color::hex(0x2A3342);
// Caps both the ledger query and the rows drawn, since the panel has room for six.
constexpr int kRecentShown = 6;

// A white rounded rectangle of this size (canvas units), painted once per size and kept.
SpriteRef roundedPicture(Vec2 size) {
    // Lives as long as the process, so rebuilding a screen reuses the pictures. They stay white
    // because boxes of one size share them; each Image sets its own colour.
    static std::map<std::pair<int, int>, SpriteRef> made;
    // Halved and cut to whole numbers: a 420 x 130 button gives the key {210, 65}, which both
    // match-kind buttons share.
    const std::pair<int, int> key{static_cast<int>(size.x / 2), static_cast<int>(size.y / 2)};
    if (auto it = made.find(key); it != made.end()) return it->second;
    // Half the canvas size: the window shows the canvas at about that scale.
    SpritePainter p(std::max(key.first, 8), std::max(key.second, 8));
    p.roundedRect({0, 0}, p.size(), 14, Paint::solid({1, 1, 1, 1}), 1.2f);
    return made.emplace(key, p.finish("platform/rounded")).first->second;
}

// Centre and size are canvas units measured from the parent's {0, 0} corner, not from its middle.
// Positions inside a panel therefore start again at that panel's corner.
SceneObject& placed(Scene& scene, SceneObject& parent, std::string name, Vec2 centre, Vec2 size) {
    SceneObject& o = scene.create({.name = std::move(name), .parent = &parent});
    o.add<RectTransform>().place({0, 0}, centre, size);
    return o;
}

Label& text(Scene& scene, SceneObject& parent, std::string content, Vec2 centre, Vec2 size,
            float fontSize, Color color, bool bold = false, TextAlign align = TextAlign::Center) {
    Label& l = placed(scene, parent, "Text", centre, size).add<Label>();
    l.setText(std::move(content));
    l.fontSize = fontSize;
    l.color = color;
    l.bold = bold;
    l.align = align;
    return l;
}

// Makes a tinted rounded panel that takes no taps itself; button() turns them back on for its
// face.
Image& box(Scene& scene, SceneObject& parent, std::string name, Vec2 centre, Vec2 size,
           Color color) {
    Image& i = placed(scene, parent, std::move(name), centre, size).add<Image>();
    i.sprite = roundedPicture(size);
    i.color = color;
    i.raycastTarget = false;
    return i;
}

// The face is both the tap target and the graphic LobbyScreen recolours. The caption is a child as
// large as the face, so its centre is size * 0.5: {210, 65} in a 420 x 130 button.
Button& button(Scene& scene, SceneObject& parent, std::string name, std::string caption,
               Vec2 centre, Vec2 size, Color color, float fontSize = 44) {
    Image& face = box(scene, parent, std::move(name), centre, size, color);
    face.raycastTarget = true;
    Button& b = face.object().add<Button>();
    b.targetGraphic = &face;
    text(scene, face.object(), std::move(caption), size * 0.5f, size, fontSize, kText, true);
    return b;
}

SceneObject& screenRoot(Scene& scene, const char* name) {
    SceneObject& root = scene.create({.name = name});
    Canvas& canvas = root.add<Canvas>();
    canvas.background = kBackground;
    return root;
}

// The platform's music: the file the game asked for, at the platform's own level.
void lobbyMusic(Scene& scene, SceneObject& root, MatchPlatform& platform, const std::string& file) {
    auto& music = root.add<AudioSource>();
    // Clips are loaded by bare name, so folder and extension are dropped: "music/theme.ogg"
    // becomes "theme", and an empty name falls back to "bgmusic".
    const std::string stem = std::filesystem::path(file.empty() ? "bgmusic.wav" : file).stem();
    music.clip = scene.engine().audio().resources().loadClip(stem);
    music.loop = true;
    music.playOnAwake = true;
    // Read once while the screen is built; a level changed later does not reach this source from
    // here.
    music.setVolume(platform.getMusicVolume());
}

// The lobby's choices; the buttons show which are taken.
class LobbyScreen : public Component {
  public:
    // Borrowed pointers to buttons in the same screen. All six must be set before refresh(), which
    // dereferences them without a check.
    std::array<Button*, 2> kinds{};  // practice, paid entry
    std::array<Button*, 4> levels{};
    bool practice = true;
    // An index into levels, 0 to 3, also passed to startMatch() as it is.
    int difficulty = 1;

    // Repaints every button from the two choices, so one button of each group is accented whatever
    // was tapped before.
    void refresh() {
        for (size_t i = 0; i < kinds.size(); ++i)
            mark(*kinds[i], (i == 0) == practice);
        for (size_t i = 0; i < levels.size(); ++i)
            mark(*levels[i], static_cast<int>(i) == difficulty);
    }

  private:
    static void mark(Button& b, bool chosen) {
        // The cast is unchecked and holds because button() sets targetGraphic to the Image it
        // made.
        static_cast<Image*>(b.targetGraphic)->color = chosen ? kAccent : kChoice;
    }
};

std::string describe(const RecentMatch& m) {
    std::string seed = std::to_string(m.seed);
    // Eight digits are shown whole; a longer seed such as 1234567890 becomes "12345678...".
    if (seed.size() > 8) seed = seed.substr(0, 8) + "...";
    return (m.startTime.empty() ? "" : m.startTime + "   ") + (m.practice ? "Practice" : "Paid") +
           "  L" + std::to_string(m.difficulty) + "   " + m.scoreText + "   " + m.outcome +
           "   seed " + seed;
}

// The manager's recentMatches hook takes precedence when it is set, and its answer stands even
// when empty. The ledger is read only without a manager or a hook.
std::vector<RecentMatch> recentMatches(const LocalPlatform& platform) {
    const PlatformManager* manager = PlatformManager::instance.get();
    if (manager != nullptr && manager->recentMatches) return manager->recentMatches();
    // The ledger's newest matches; a difficulty that is not a number shows as 0.
    std::vector<RecentMatch> rows;
    for (const LedgerRow& row : platform.matchLedger().recent(kRecentShown)) {
        // A row without a seed shows as seed 0.
        rows.push_back({.seed = row.seed.value_or(0),
                        .difficulty = std::atoi(row.difficulty.c_str()),
                        .practice = row.practice,
                        .startTime = row.startedAt,
                        .scoreText = row.score,
                        .outcome = row.outcome});
    }
    return rows;
}

// What became of the match's score, in a line that fits the results card.
std::string fateText(ScoreFate fate, const std::string& failure) {
    // Only Refused and Unkept add the failure text. None leaves the switch for the general line at
    // the end.
    switch (fate) {
        case ScoreFate::Accepted:
            return "Score received";
        case ScoreFate::Pending:
            return "Not sent yet: kept for the next start";
        case ScoreFate::Refused:
        case ScoreFate::Unkept:
            return "Not received: " + failure;
        case ScoreFate::Forfeited:
            return "Forfeited: left unfinished";
        case ScoreFate::None:
            break;
    }
    return "No score was received for this match";
}

}  // namespace

// Fills the scene with the lobby, or leaves it empty when the platform is not a LocalPlatform. The
// LobbyScreen must exist before its buttons are stored, and all buttons before the first
// refresh().
void buildLobbyScreen(Scene& scene) {
    auto* platform = dynamic_cast<LocalPlatform*>(scene.engine().services().platform.get());
    if (platform == nullptr) return;
    SceneObject& root = screenRoot(scene, "PlatformLobby");
    lobbyMusic(scene, root, *platform, platform->lobbyMusic());

    text(scene, root, "VANTOREL", {540, 1760}, {1000, 120}, 96, kText, true);
    text(scene, root, "Tournament lobby  -  local stand-in: no money moves", {540, 1672},
         {1000, 50}, 32, kMuted);
    // The next match is dealt now, so the player sees its commitment before pressing start.
    const DealtMatch& next = platform->dealNextMatch();
    // Without a commitment both lines are left out and the gap stays, as every position is fixed.
    if (!next.commitment.empty()) {
        text(scene, root, "Match " + next.id + "   seed commitment (SHA-256):", {540, 1622},
             {1000, 40}, 26, kMuted);
        text(scene, root, next.commitment, {540, 1588}, {1000, 36}, 24, kText);
    }

    Image& choices = box(scene, root, "Choices", {540, 1290}, {980, 560}, kPanel);
    // From here positions are relative to the 980 x 560 panel, so x = 490 is its middle.
    SceneObject& c = choices.object();
    text(scene, c, "MATCH", {490, 500}, {900, 60}, 36, kMuted, true, TextAlign::Left);
    auto& lobby = root.add<LobbyScreen>();
    lobby.kinds[0] =
        &button(scene, c, "PracticeButton", "PRACTICE", {260, 400}, {420, 130}, kChoice);
    lobby.kinds[1] = &button(scene, c, "PaidButton", "PAID ENTRY", {720, 400}, {420, 130}, kChoice);
    text(scene, c, "DIFFICULTY", {490, 250}, {900, 60}, 36, kMuted, true, TextAlign::Left);
    for (int i = 0; i < 4; ++i) {
        // The centres fall at x = 140, 373.3, 606.6 and 839.9. With buttons 200 wide that leaves
        // gaps of about 33 and margins of about 40 in the panel.
        lobby.levels[static_cast<size_t>(i)] =
            &button(scene, c, "Difficulty" + std::to_string(i), std::to_string(i),
                    {140 + 233.3f * static_cast<float>(i), 150}, {200, 130}, kChoice, 56);
    }
    // The handlers hold lobby by reference, so they must not outlive it; it is named as the owner
    // of each subscription for that reason.
    lobby.kinds[0]->onClick.subscribeOwned(lobby, [&lobby] {
        lobby.practice = true;
        lobby.refresh();
    });
    lobby.kinds[1]->onClick.subscribeOwned(lobby, [&lobby] {
        lobby.practice = false;
        lobby.refresh();
    });
    for (int i = 0; i < 4; ++i) {
        // The level is captured by value, so each button keeps its own number after the loop has
        // ended.
        lobby.levels[static_cast<size_t>(i)]->onClick.subscribeOwned(lobby, [&lobby, i] {
            lobby.difficulty = i;
            lobby.refresh();
        });
    }
    // All buttons were made in the unchosen colour; this first pass accents PRACTICE and level 1,
    // the defaults.
    lobby.refresh();

    Button& start =
        button(scene, root, "StartButton", "START MATCH", {540, 880}, {760, 170}, kAccent, 60);
    // Choices and manager are both read at the press, so the latest taps count. Without a manager
    // the press does nothing.
    start.onClick.subscribeOwned(lobby, [&lobby] {
        if (PlatformManager* m = PlatformManager::instance.get())
            m->startMatch(lobby.practice, lobby.difficulty);
    });

    Image& recent = box(scene, root, "RecentMatches", {540, 470}, {980, 520}, kPanel);
    SceneObject& r = recent.object();
    text(scene, r, "RECENT MATCHES", {490, 470}, {900, 60}, 36, kMuted, true, TextAlign::Left);
    const std::vector<RecentMatch> rows = recentMatches(*platform);
    if (rows.empty()) text(scene, r, "No matches yet", {490, 380}, {900, 50}, 32, kMuted);
    // The hook may return more rows than fit, hence the second cap. Rows step down by 62, from y =
    // 390 to y = 80 for the sixth, inside the 520 high panel.
    for (int i = 0; i < kRecentShown && i < static_cast<int>(rows.size()); ++i) {
        text(scene, r, describe(rows[static_cast<size_t>(i)]),
             {490, 390 - 62 * static_cast<float>(i)}, {900, 54}, 28, kText, false, TextAlign::Left);
    }

    Button& back =
        button(scene, root, "MenuButton", "BACK TO THE GAME", {540, 120}, {560, 110}, kChoice, 36);
    back.onClick.subscribeOwned(lobby, [] {
        if (PlatformManager* m = PlatformManager::instance.get()) m->openMenu();
    });
}

// Shows the match just played: its score from the ledger, what became of it, and the seed with its
// commitment. Like the lobby, it builds nothing on a platform other than LocalPlatform.
void buildResultsScreen(Scene& scene) {
    auto* platform = dynamic_cast<LocalPlatform*>(scene.engine().services().platform.get());
    if (platform == nullptr) return;
    SceneObject& root = screenRoot(scene, "PlatformResults");
    lobbyMusic(scene, root, *platform, platform->lobbyMusic());

    text(scene, root, "VANTOREL", {540, 1760}, {1000, 120}, 96, kText, true);
    text(scene, root, "MATCH RESULTS", {540, 1560}, {1000, 80}, 56, kMuted, true);

    // Points into the platform's ledger rather than at a copy; it stays null when no entry has
    // this match's seed, and the card then shows "-".
    const SubmittedScore* last = nullptr;
    // Walks from the newest entry back, so if one seed was submitted twice the later score is
    // shown.
    for (auto it = platform->ledger().rbegin(); it != platform->ledger().rend(); ++it) {
        if (it->seed == platform->seed()) {
            last = &*it;
            break;
        }
    }
    Image& card = box(scene, root, "Result", {540, 1150}, {900, 560}, kPanel);
    SceneObject& c = card.object();
    text(scene, c, last ? last->scoreText : "-", {450, 380}, {860, 200}, 160, kText, true);
    text(scene, c, fateText(platform->scoreFate(), platform->lastFailure()), {450, 240}, {860, 60},
         36, kMuted);
    // The seed is revealed with the id it was committed with, so the lobby's commitment checks.
    const DealtMatch& dealt = platform->dealtMatch();
    text(scene, c, "Seed " + std::to_string(dealt.seed), {450, 160}, {860, 50}, 32, kMuted);
    text(scene, c, "Match " + dealt.id, {450, 110}, {860, 50}, 32, kMuted);
    if (!dealt.commitment.empty()) {
        // Only the first 16 characters fit the card; the lobby shows the commitment in full.
        text(scene, c, "Commitment " + dealt.commitment.substr(0, 16) + "...", {450, 60}, {860, 44},
             28, kMuted);
    }

    Button& next =
        button(scene, root, "ContinueButton", "CONTINUE", {540, 560}, {640, 170}, kAccent, 60);
    // This screen has no LobbyScreen, so the root object itself owns the subscription.
    next.onClick.subscribeOwned(root, [] {
        if (PlatformManager* m = PlatformManager::instance.get()) m->openMenu();
    });
}

}  // namespace qm
