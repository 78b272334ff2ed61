#include "tournament/local/PlatformScreens.h"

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
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpritePainter.h"
#include "tournament/local/LocalPlatform.h"
#include "tournament/local/PlatformManager.h"
#include "tournament/local/RecordOffer.h"

namespace tournament {
namespace {

constexpr engine::Color kBackground = engine::Color::hex(0x10141C);
constexpr engine::Color kPanel = engine::Color::hex(0x1C2330);
constexpr engine::Color kText = engine::Color::hex(0xE6EAF2);
constexpr engine::Color kMuted = engine::Color::hex(0x8B95A8);
constexpr engine::Color kAccent = engine::Color::hex(0x3FB6A8);
constexpr engine::Color kChoice = engine::Color::hex(0x2A3342);
constexpr int kRecentShown = 6;

// A white rounded rectangle of this size (canvas units), painted once per size and kept.
engine::SpriteRef roundedPicture(engine::Vec2 size) {
    static std::map<std::pair<int, int>, engine::SpriteRef> made;
    const std::pair<int, int> key{static_cast<int>(size.x / 2), static_cast<int>(size.y / 2)};
    if (auto it = made.find(key); it != made.end()) return it->second;
    // Half the canvas size: the window shows the canvas at about that scale.
    engine::SpritePainter p(std::max(key.first, 8), std::max(key.second, 8));
    p.roundedRect({0, 0}, p.size(), 14, engine::Paint::solid({1, 1, 1, 1}), 1.2f);
    return made.emplace(key, p.finish("platform/rounded")).first->second;
}

engine::SceneObject& placed(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                            engine::Vec2 centre, engine::Vec2 size) {
    engine::SceneObject& o = scene.create({.name = std::move(name), .parent = &parent});
    o.add<engine::RectTransform>().place({0, 0}, centre, size);
    return o;
}

engine::Label& text(engine::Scene& scene, engine::SceneObject& parent, std::string content,
                    engine::Vec2 centre, engine::Vec2 size, float fontSize, engine::Color color,
                    bool bold = false, engine::TextAlign align = engine::TextAlign::Center) {
    engine::Label& l = placed(scene, parent, "Text", centre, size).add<engine::Label>();
    l.setText(std::move(content));
    l.fontSize = fontSize;
    l.color = color;
    l.bold = bold;
    l.align = align;
    return l;
}

engine::Image& box(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                   engine::Vec2 centre, engine::Vec2 size, engine::Color color) {
    engine::Image& i = placed(scene, parent, std::move(name), centre, size).add<engine::Image>();
    i.sprite = roundedPicture(size);
    i.color = color;
    i.raycastTarget = false;
    return i;
}

engine::Button& button(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                       std::string caption, engine::Vec2 centre, engine::Vec2 size,
                       engine::Color color, float fontSize = 44) {
    engine::Image& face = box(scene, parent, std::move(name), centre, size, color);
    face.raycastTarget = true;
    engine::Button& b = face.object().add<engine::Button>();
    b.targetGraphic = &face;
    text(scene, face.object(), std::move(caption), size * 0.5f, size, fontSize, kText, true);
    return b;
}

engine::SceneObject& screenRoot(engine::Scene& scene, const char* name) {
    engine::SceneObject& root = scene.create({.name = name});
    engine::Canvas& canvas = root.add<engine::Canvas>();
    canvas.background = kBackground;
    return root;
}

// The platform's music: the file the game asked for, at the platform's own level.
void lobbyMusic(engine::Scene& scene, engine::SceneObject& root, engine::MatchPlatform& platform,
                const std::string& file) {
    auto& music = root.add<engine::AudioSource>();
    const std::string stem = std::filesystem::path(file.empty() ? "bgmusic.wav" : file).stem();
    music.clip = scene.engine().audio().resources().loadClip(stem);
    music.loop = true;
    music.playOnAwake = true;
    music.setVolume(platform.getMusicVolume());
}

// The lobby's choices; the buttons show which are taken.
class LobbyScreen : public engine::Component {
  public:
    std::array<engine::Button*, 2> kinds{};  // practice, paid entry
    std::array<engine::Button*, 4> levels{};
    bool practice = true;
    int difficulty = 1;

    void refresh() {
        for (size_t i = 0; i < kinds.size(); ++i)
            mark(*kinds[i], (i == 0) == practice);
        for (size_t i = 0; i < levels.size(); ++i)
            mark(*levels[i], static_cast<int>(i) == difficulty);
    }

  private:
    static void mark(engine::Button& b, bool chosen) {
        static_cast<engine::Image*>(b.targetGraphic)->color = chosen ? kAccent : kChoice;
    }
};

std::string describe(const RecentMatch& m) {
    std::string seed = std::to_string(m.seed);
    if (seed.size() > 8) seed = seed.substr(0, 8) + "...";
    return (m.startTime.empty() ? "" : m.startTime + "   ") + (m.practice ? "Practice" : "Paid") +
           "  L" + std::to_string(m.difficulty) + "   " + m.scoreText + "   " + m.outcome +
           "   seed " + seed;
}

std::vector<RecentMatch> recentMatches(const LocalPlatform& platform) {
    const PlatformManager* manager = PlatformManager::instance.get();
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

// What became of the match's score, in a line that fits the results card.
std::string fateText(ScoreFate fate, const std::string& failure) {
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

void buildLobbyScreen(engine::Scene& scene) {
    auto* platform = dynamic_cast<LocalPlatform*>(scene.engine().services().platform.get());
    if (platform == nullptr) return;
    engine::SceneObject& root = screenRoot(scene, "PlatformLobby");
    lobbyMusic(scene, root, *platform, platform->lobbyMusic());

    text(scene, root, "VANTOREL", {540, 1760}, {1000, 120}, 96, kText, true);
    text(scene, root, "Tournament lobby  -  local stand-in: no money moves", {540, 1672},
         {1000, 50}, 32, kMuted);
    // The next match is dealt now, so the player sees its commitment before pressing start.
    const DealtMatch& next = platform->dealNextMatch();
    if (!next.commitment.empty()) {
        text(scene, root, "Match " + next.id + "   seed commitment (SHA-256):", {540, 1622},
             {1000, 40}, 26, kMuted);
        text(scene, root, next.commitment, {540, 1588}, {1000, 36}, 24, kText);
    }

    engine::Image& choices = box(scene, root, "Choices", {540, 1290}, {980, 560}, kPanel);
    engine::SceneObject& c = choices.object();
    text(scene, c, "MATCH", {490, 500}, {900, 60}, 36, kMuted, true, engine::TextAlign::Left);
    auto& lobby = root.add<LobbyScreen>();
    lobby.kinds[0] =
        &button(scene, c, "PracticeButton", "PRACTICE", {260, 400}, {420, 130}, kChoice);
    lobby.kinds[1] = &button(scene, c, "PaidButton", "PAID ENTRY", {720, 400}, {420, 130}, kChoice);
    text(scene, c, "DIFFICULTY", {490, 250}, {900, 60}, 36, kMuted, true, engine::TextAlign::Left);
    for (int i = 0; i < 4; ++i) {
        lobby.levels[static_cast<size_t>(i)] =
            &button(scene, c, "Difficulty" + std::to_string(i), std::to_string(i),
                    {140 + 233.3f * static_cast<float>(i), 150}, {200, 130}, kChoice, 56);
    }
    lobby.kinds[0]->onClick.subscribeOwned(lobby, [&lobby] {
        lobby.practice = true;
        lobby.refresh();
    });
    lobby.kinds[1]->onClick.subscribeOwned(lobby, [&lobby] {
        lobby.practice = false;
        lobby.refresh();
    });
    for (int i = 0; i < 4; ++i) {
        lobby.levels[static_cast<size_t>(i)]->onClick.subscribeOwned(lobby, [&lobby, i] {
            lobby.difficulty = i;
            lobby.refresh();
        });
    }
    lobby.refresh();

    engine::Button& start =
        button(scene, root, "StartButton", "START MATCH", {540, 880}, {760, 170}, kAccent, 60);
    start.onClick.subscribeOwned(lobby, [&lobby] {
        if (PlatformManager* m = PlatformManager::instance.get())
            m->startMatch(lobby.practice, lobby.difficulty);
    });

    engine::Image& recent = box(scene, root, "RecentMatches", {540, 470}, {980, 520}, kPanel);
    engine::SceneObject& r = recent.object();
    text(scene, r, "RECENT MATCHES", {490, 470}, {900, 60}, 36, kMuted, true,
         engine::TextAlign::Left);
    const std::vector<RecentMatch> rows = recentMatches(*platform);
    if (rows.empty()) text(scene, r, "No matches yet", {490, 380}, {900, 50}, 32, kMuted);
    for (int i = 0; i < kRecentShown && i < static_cast<int>(rows.size()); ++i) {
        text(scene, r, describe(rows[static_cast<size_t>(i)]),
             {490, 390 - 62 * static_cast<float>(i)}, {900, 54}, 28, kText, false,
             engine::TextAlign::Left);
    }

    engine::Button& back =
        button(scene, root, "MenuButton", "BACK TO THE GAME", {540, 120}, {560, 110}, kChoice, 36);
    back.onClick.subscribeOwned(lobby, [] {
        if (PlatformManager* m = PlatformManager::instance.get()) m->openMenu();
    });
}

void buildResultsScreen(engine::Scene& scene) {
    auto* platform = dynamic_cast<LocalPlatform*>(scene.engine().services().platform.get());
    if (platform == nullptr) return;
    engine::SceneObject& root = screenRoot(scene, "PlatformResults");
    lobbyMusic(scene, root, *platform, platform->lobbyMusic());
    root.add<RecordOffer>();

    text(scene, root, "VANTOREL", {540, 1760}, {1000, 120}, 96, kText, true);
    text(scene, root, "MATCH RESULTS", {540, 1560}, {1000, 80}, 56, kMuted, true);

    const SubmittedScore* last = nullptr;
    for (auto it = platform->ledger().rbegin(); it != platform->ledger().rend(); ++it) {
        if (it->seed == platform->seed()) {
            last = &*it;
            break;
        }
    }
    engine::Image& card = box(scene, root, "Result", {540, 1150}, {900, 560}, kPanel);
    engine::SceneObject& c = card.object();
    text(scene, c, last ? last->scoreText : "-", {450, 380}, {860, 200}, 160, kText, true);
    text(scene, c, fateText(platform->scoreFate(), platform->lastFailure()), {450, 240}, {860, 60},
         36, kMuted);
    // The seed is revealed with the id it was committed with, so the lobby's commitment checks.
    const DealtMatch& dealt = platform->dealtMatch();
    text(scene, c, "Seed " + std::to_string(dealt.seed), {450, 160}, {860, 50}, 32, kMuted);
    text(scene, c, "Match " + dealt.id, {450, 110}, {860, 50}, 32, kMuted);
    if (!dealt.commitment.empty()) {
        text(scene, c, "Commitment " + dealt.commitment.substr(0, 16) + "...", {450, 60}, {860, 44},
             28, kMuted);
    }

    engine::Button& next =
        button(scene, root, "ContinueButton", "CONTINUE", {540, 560}, {640, 170}, kAccent, 60);
    next.onClick.subscribeOwned(root, [] {
        if (PlatformManager* m = PlatformManager::instance.get()) m->openMenu();
    });
}

}  // namespace tournament
