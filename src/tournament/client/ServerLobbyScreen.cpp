/*
 * Builds the lobby of open tournaments and keeps it current from the platform server.
 * buildServerLobbyScreen makes the widgets, hands their pointers to a ServerLobby component and
 * starts the first fetch. A fetch ends in heard() or unreachable(), which update the state and
 * call refresh(); that one method redraws the screen from the state, so choosing a card or turning
 * the page changes the state and calls it too. Updates poll again when a countdown runs out.
 * Entering and practising go through ServerPlatformManager, which may be absent.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/Art.h"
#include "scenes/SceneKit.h"
#include "tournament/client/ServerPlatform.h"
#include "tournament/client/ServerPlatformManager.h"
#include "tournament/client/ServerScreens.h"
#include "tournament/screens/FairPlayPanel.h"
#include "tournament/screens/ScreenKeys.h"
#include "tournament/screens/ScreenLook.h"
#include "tournament/screens/ScreenText.h"

namespace tournament {
namespace {

using engine::TextAlign;
using engine::Vec2;
using namespace look;

constexpr std::size_t kShown = 3;
constexpr Vec2 kCard{1000, 310};
// Characters of kSmallestText in bold a card's row holds, its ends kept clear.
constexpr std::size_t kTopRowChars = 22;
// The practice level when no tournament is chosen: the local lobby's own default.
constexpr int kPracticeLevel = 1;

using server_screens::nowMs;
using server_screens::openMenu;

// One tournament's card in the list: a button that chooses it.
struct Slot {
    engine::Button* button = nullptr;
    engine::SceneObject* taken = nullptr;  // the gold bar of the chosen one
    engine::Label *name = nullptr, *fee = nullptr, *pace = nullptr, *seats = nullptr,
                  *left = nullptr, *prize = nullptr;
};

class ServerLobby : public engine::Component {
  public:
    ServerPlatform* platform = nullptr;
    engine::Label* subtitle = nullptr;
    engine::SceneObject* loading = nullptr;
    engine::Label* empty = nullptr;
    std::array<Slot, kShown> slots{};
    engine::Button *start = nullptr, *fair = nullptr, *more = nullptr;
    engine::Label* status = nullptr;
    FairPlayPanel* panel = nullptr;

    // Slot 2 of the second page is index 1 * 3 + 2 = 5; an index past the list is ignored. The
    // choice is stored as an id, because heard() rebuilds open_ and positions can shift.
    void choose(std::size_t slot) {
        const std::size_t index = page_ * kShown + slot;
        if (index >= open_.size()) return;
        chosen_ = open_[index].id;
        refusal_.clear();
        refresh();
    }
    void nextPage() {
        // Rounds up: 7 open tournaments make (7 + 2) / 3 = 3 pages, and after the third the modulo
        // goes back to the first.
        const std::size_t pages = (open_.size() + kShown - 1) / kShown;
        if (pages < 2) return;
        page_ = (page_ + 1) % pages;
        // The choice moves with the page, to its first card; heard() sets page_ from the choice,
        // so a choice left behind would pull the page back at the next answer.
        chosen_ = open_[page_ * kShown].id;
        refresh();
    }
    void startPressed() {
        if (offline_) {
            fetch();
            return;
        }
        const Tournament* t = chosen();
        ServerPlatformManager* m = ServerPlatformManager::instance.get();
        if (t == nullptr || m == nullptr) return;
        // The refusal may arrive after this screen has gone, so the callback holds a Ref and tests
        // it before touching the lobby.
        const engine::Ref<ServerLobby> self(this);
        m->enter(t->id, [self](std::string reason) {
            if (!self) return;
            self->refusal_ = "Could not enter: " + reason;
            self->fetch();  // the seats or the balance may have changed
        });
        refresh();
    }
    void practicePressed() {
        const Tournament* t = chosen();
        if (ServerPlatformManager* m = ServerPlatformManager::instance.get())
            m->practice(t != nullptr ? t->difficulty : kPracticeLevel);
    }
    void fairPlayPressed() {
        const Tournament* t = chosen();
        if (t == nullptr) return;
        panel->show(server_screens::fairPlayOf(
                        *t, "Every entrant plays this one seed: the same balls and the same card."),
                    fair);
    }
    void fetch() {
        // One fetch at a time: fetching_ is cleared only by heard() or unreachable(), so an answer
        // must come before the next request goes out.
        if (fetching_ || platform == nullptr) return;
        fetching_ = true;
        const engine::Ref<ServerLobby> self(this);
        platform->fetchLobby(
            [self](const std::vector<Tournament>& all, std::int64_t balance,
                   const ServerPlatform::Entered& entered) {
                if (self) self->heard(all, balance, entered);
            },
            [self](std::string reason) {
                if (self) self->unreachable(std::move(reason));
            });
        refresh();
    }

  protected:
    void onUpdate() override {
        // Unscaled time keeps the polling steady when the game's clock is slowed or paused. The
        // countdown may run below zero during a fetch; the answer sets it back to kLobbyPoll_s.
        untilPoll_s_ -= static_cast<float>(engine().clock().unscaledDeltaTime());
        if (untilPoll_s_ <= 0 && !fetching_) fetch();
        // The time left ticks by the device's clock between answers.
        const std::int64_t second = nowMs() / 1000;
        // At most one redraw of the times per second, however many frames run. shownSecond_ starts
        // at -1, so the first update draws them.
        if (second != shownSecond_) {
            shownSecond_ = second;
            showTimes();
        }
    }

  private:
    // The chosen tournament, or null when none matches. It points into open_, so it must not be
    // kept across heard(), which refills that vector.
    const Tournament* chosen() const {
        for (const Tournament& t : open_)
            if (t.id == chosen_) return &t;
        return nullptr;
    }
    void heard(const std::vector<Tournament>& all, std::int64_t balance,
               const ServerPlatform::Entered& entered) {
        fetching_ = false;
        heard_ = true;
        offline_ = false;
        untilPoll_s_ = kLobbyPoll_s;
        balance_ = balance;
        entered_ = entered;
        const std::int64_t now = nowMs();
        open_.clear();
        for (const Tournament& t : all)
            if (t.phaseAt(now) == Tournament::Phase::Open) open_.push_back(t);
        // The choice holds while its tournament is still open; otherwise it falls to the first in
        // the list, or to none when the list is empty.
        if (chosen() == nullptr) chosen_ = open_.empty() ? "" : open_.front().id;
        // The chosen one's page, so the choice stays in sight as the list changes.
        for (std::size_t i = 0; i < open_.size(); ++i)
            if (open_[i].id == chosen_) page_ = i / kShown;
        refresh();
    }
    // open_ and chosen_ are left as they were: the cards are hidden while offline, but practice
    // still takes its difficulty from the last choice.
    void unreachable(std::string reason) {
        fetching_ = false;
        heard_ = true;
        offline_ = true;
        offlineReason_ = std::move(reason);
        untilPoll_s_ = kLobbyPoll_s;
        refresh();
    }
    void showTimes() {
        const std::int64_t now = nowMs();
        for (std::size_t i = 0; i < kShown; ++i) {
            const std::size_t index = page_ * kShown + i;
            // Rounds milliseconds up to whole seconds: 1 ms left gives (1 + 999) / 1000 = 1 and
            // 60001 ms gives 61, so the count reaches zero only at the closing time.
            if (index < open_.size())
                slots[i].left->setText(
                    words::timeLeft((open_[index].closesAt_ms - now + 999) / 1000));
        }
    }
    // Asks nothing of the server, so it may be called after any change. While heard_ is false no
    // answer has come yet, which is told apart from an answer with no open tournament.
    void refresh() {
        loading->setActive(!heard_);
        subtitle->setText(!heard_    ? "Finding tournaments…"
                          : offline_ ? "Offline: practice only"
                                     : "Balance " + words::coins(balance_));
        empty->object().setActive(heard_ && !offline_ && open_.empty());
        for (std::size_t i = 0; i < kShown; ++i)
            fill(slots[i], page_ * kShown + i);
        showTimes();
        const std::size_t pages = (open_.size() + kShown - 1) / kShown;
        more->object().setActive(pages > 1);
        captionOf(*more).setText("MORE " + std::to_string(page_ + 1) + "/" +
                                 std::to_string(std::max<std::size_t>(pages, 1)));
        showStart();
        fair->interactable = chosen() != nullptr;
        // A refusal outranks the offline notice and outlives the fetch that follows it; choosing a
        // card clears it.
        if (!refusal_.empty())
            status->setText(words::fit(refusal_, 52));
        else if (offline_)
            status->setText("The platform cannot be reached. Practice still plays.");
        else
            status->setText("");
    }
    void fill(Slot& s, std::size_t index) {
        s.button->object().setActive(!offline_ && index < open_.size());
        if (offline_ || index >= open_.size()) return;
        const Tournament& t = open_[index];
        const bool isChosen = t.id == chosen_;
        s.taken->setActive(isChosen);
        // Entered once, a tournament is not entered again: its card says so instead of the fee.
        const std::string fee = entered_.count(t.id) != 0  ? "Entered"
                                : t.practice || t.fee <= 0 ? "Free"
                                                           : words::coins(t.fee);
        // The fee's length sets the name's room: "Entered" takes 7 of 22 characters and leaves 15,
        // while a fee longer than 11 is counted as 11, so the name keeps at least half the row.
        s.fee->setText(fee);
        // The name has the card's top row less the fee and a gap.
        s.name->setText(words::fit(t.name, kTopRowChars - std::min(fee.size(), kTopRowChars / 2)));
        s.name->color = isChosen ? kGold : kText;
        s.pace->setText(words::difficultyName(t.difficulty) + ": " + words::ballPace(t.difficulty));
        s.seats->setText(words::entrants(t.entrants, t.cap));
        s.prize->setText(t.practice ? "No prize" : "Prize " + std::to_string(t.prizePool));
    }
    // Caption and state of the main button. The order of the cases matters: an entered tournament
    // is tested before full and before the fee, so its player can still open the results when it
    // has filled up or the balance is low.
    void showStart() {
        const Tournament* t = chosen();
        const ServerPlatformManager* m = ServerPlatformManager::instance.get();
        std::string caption;
        bool can = false;
        if (offline_) {
            caption = "TRY AGAIN", can = !fetching_;
        } else if (!heard_) {
            caption = "ENTER";
        } else if (t == nullptr) {
            caption = "NONE OPEN";
        } else if (m != nullptr && m->joining()) {
            caption = "ENTERING…";
        } else if (entered_.count(t->id) != 0) {
            caption = "YOUR RESULTS", can = true;
        } else if (t->cap > 0 && t->entrants >= t->cap) {
            caption = "FULL";
        } else if (!t->practice && t->fee > balance_) {
            caption = "NEED " + words::coins(t->fee);
        } else {
            caption =
                t->practice || t->fee <= 0 ? "ENTER · FREE" : "ENTER · " + words::coins(t->fee);
            can = true;
        }
        // Raises the whole caption, the coin words included. The cast matters: std::toupper is
        // undefined for a negative char, which the bytes of … and · can be.
        for (char& c : caption)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        captionOf(*start).setText(caption);
        start->interactable = can;
    }

    std::vector<Tournament> open_;
    ServerPlatform::Entered entered_;
    std::string chosen_;
    std::size_t page_ = 0;
    std::int64_t balance_ = 0;
    // heard_ turns true at the first answer or failure and stays so; offline_ follows the latest
    // one; fetching_ spans a request.
    bool heard_ = false, offline_ = false, fetching_ = false;
    std::string offlineReason_, refusal_;
    float untilPoll_s_ = 0;
    std::int64_t shownSecond_ = -1;
};

Slot makeSlot(engine::SceneObject& root, std::size_t i, ServerLobby& lobby) {
    Slot s;
    const Vec2 centre{540, 1540 - 325 * static_cast<float>(i)};
    engine::Image& face = panel(root, "Tournament" + std::to_string(i), centre, kCard);
    face.raycastTarget = true;
    s.button = &face.object().add<engine::Button>();
    s.button->targetGraphic = &face;
    engine::SceneObject& c = face.object();
    s.taken = &game::kit::image(c, "Taken", {24, kCard.y / 2}, {14, kCard.y - 60},
                                game::Art::shared().pill(14, static_cast<int>(kCard.y) - 60), kGold)
                   .object();
    // Each row spans the card less 50 at either side, so a left and a right aligned text can share
    // one height: name and fee at 262, time left and prize at 46.
    const auto row = [&c](const char* name, float y, TextStyle style) -> engine::Label& {
        return text(c, name, "", {kCard.x / 2, y}, {kCard.x - 100, kLine}, style);
    };
    s.name = &row("Name", 262, {.bold = true, .align = TextAlign::Left});
    s.fee = &row("Fee", 262, {.color = kGold, .bold = true, .align = TextAlign::Right});
    s.pace = &row("Pace", 190, {.color = kCaption, .align = TextAlign::Left});
    s.seats = &row("Seats", 118, {.align = TextAlign::Left});
    s.left = &row("TimeLeft", 46, {.align = TextAlign::Left});
    s.prize = &row("Prize", 46, {.color = kGold, .align = TextAlign::Right});
    s.button->onClick.subscribeOwned(lobby, [&lobby, i] { lobby.choose(i); });
    return s;
}

}  // namespace

// Builds nothing when the engine's platform is not a ServerPlatform, since the lobby calls
// fetchLobby on it.
void buildServerLobbyScreen(engine::Scene& scene) {
    auto* platform = dynamic_cast<ServerPlatform*>(scene.engine().services().platform.get());
    if (platform == nullptr) return;
    engine::SceneObject& root = look::screen(scene, "PlatformLobby", *platform);
    auto& lobby = root.add<ServerLobby>();
    lobby.platform = platform;
    lobby.subtitle = &header(root, "");
    lobby.loading = &text(root, "Loading", "Asking the platform for its tournaments…", {540, 1300},
                          {900, 2 * kLine}, {.wrap = true})
                         .object();
    lobby.empty =
        &text(root, "NoTournaments", "No tournament is open right now. Practice while you wait.",
              {540, 1300}, {900, 2 * kLine}, {.wrap = true});
    for (std::size_t i = 0; i < kShown; ++i)
        lobby.slots[i] = makeSlot(root, i, lobby);

    // As wide as the cards: "ENTER · 1000 COINS" fits whole.
    lobby.start = &button(root, "StartButton", "ENTER", {540, 635}, {kCard.x, 150}, kMain);
    lobby.start->onClick.subscribeOwned(lobby, [&lobby] { lobby.startPressed(); });
    button(root, "PracticeButton", "PRACTICE", {290, 465}, {470, 130}, kOther)
        .onClick.subscribeOwned(lobby, [&lobby] { lobby.practicePressed(); });
    lobby.fair = &button(root, "FairPlayButton", "FAIR PLAY", {790, 465}, {470, 130}, kOther);
    lobby.fair->onClick.subscribeOwned(lobby, [&lobby] { lobby.fairPlayPressed(); });
    lobby.status = &text(root, "LobbyStatus", "", {540, 320}, {1000, 2 * kLine},
                         {.color = kWarn, .wrap = true});
    lobby.more = &button(root, "MoreButton", "MORE", {290, 140}, {470, 120}, kOther);
    lobby.more->onClick.subscribeOwned(lobby, [&lobby] { lobby.nextPage(); });
    button(root, "MenuButton", "BACK", {790, 140}, {470, 120}, kOther)
        .onClick.subscribeOwned(lobby, [] { openMenu(); });
    lobby.panel = &FairPlayPanel::build(scene);
    addScreenKeys(scene, *lobby.start, lobby.panel, [] { openMenu(); });
    // Last, because fetch() calls refresh(), which writes to the labels, cards and buttons made
    // above.
    lobby.fetch();
}

}  // namespace tournament
