/*
 * Builds the results screen and keeps it up to date by polling the platform. The builder fills a
 * ServerResults component with the shown entry and its labels, draws it once from what the device
 * knows, then asks for the leaderboard. Each answer or failure is stored and followed by a full
 * redraw, so the texts are worked out from held state alone. Where that state has no answer yet,
 * the submission queue's status and the locally played score fill in. After a practice there is no
 * entry, and so no polling and no board.
 */
#include <optional>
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
#include "tournament/client/SubmissionQueue.h"
#include "tournament/screens/AutoContinue.h"
#include "tournament/screens/FairPlayPanel.h"
#include "tournament/screens/LeaderboardWindow.h"
#include "tournament/screens/ScreenKeys.h"
#include "tournament/screens/ScreenLook.h"
#include "tournament/screens/ScreenText.h"

namespace tournament {
namespace {

using engine::TextAlign;
using engine::Vec2;
using namespace look;

// The number of board lines built, and also the most that showBoard() asks aroundEntry() for; the
// two must stay equal, as both index `rows`.
constexpr std::size_t kRows = 4;
constexpr Vec2 kBoard{1000, 680};
constexpr float kRowPitch = 148;

using server_screens::nowMs;
using server_screens::openMenu;

// The scene objects of one board line, created once by buildBoard() and refilled by showBoard() on
// each redraw.
struct Row {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* own = nullptr;  // the bar behind the player's own line
    engine::Label *who = nullptr, *score = nullptr, *state = nullptr;
};

// The public pointers are set by buildServerResultsScreen(). refresh() uses the labels, the board
// and the rows without testing them, so they must be in place before its first call and before
// fetch(), whose answers redraw too.
class ServerResults : public engine::Component {
  public:
    ServerPlatform* platform = nullptr;
    SubmissionQueue* submissions = nullptr;
    std::optional<DealtEntry> dealt;    // the tournament entry shown; none after a practice
    std::optional<std::string> played;  // the score this run's match submitted
    engine::Label *score = nullptr, *place = nullptr, *verdict = nullptr, *prize = nullptr,
                  *left = nullptr;
    engine::SceneObject* board = nullptr;
    std::array<Row, kRows> rows{};
    engine::Button* fair = nullptr;
    FairPlayPanel* panel = nullptr;

    void fairPlayPressed() {
        if (!dealt) return;
        // The latest answer goes before the copy dealt at joining: the dealt one may still say
        // open, and fairPlayOf() gives the seed only for a closed tournament.
        const Tournament& t = tournament_ ? *tournament_ : dealt->tournament;
        panel->show(server_screens::fairPlayOf(
                        t, "Every entrant played this one seed: the same balls and the same card."),
                    fair);
    }
    void fetch() {
        // One request at a time: the flag stays up until heard() or unreachable() takes it down,
        // and both also restart the poll timer.
        if (fetching_ || !dealt) return;
        fetching_ = true;
        // The screen may be gone when the answer comes, so the callbacks hold a Ref and test it
        // instead of using `this`.
        const engine::Ref<ServerResults> self(this);
        platform->fetchLeaderboard(
            dealt->tournament.id,
            [self](const Tournament& t, const std::vector<Standing>& board) {
                if (self) self->heard(t, board);
            },
            [self](std::string reason) {
                if (self) self->unreachable(std::move(reason));
            });
    }
    // Redraws the whole screen from the fields. It can run before any answer: own() is then null
    // and each text has a fallback for that.
    void refresh() {
        const Standing* mine = own();
        if (!dealt) {
            place->setText("Practice");
            verdict->setText("Not ranked: practice is yours alone");
        } else {
            place->setText(placeText(mine));
            verdict->setText(words::fit(verdictText(mine), 52));
        }
        // The first score known wins: the one this run played, then the entry's points, then its
        // score text, then a dash. With nothing played in this run and an entry of 1200 points,
        // "1200" is shown.
        score->setText(played                       ? *played
                       : mine && mine->entry.points ? std::to_string(*mine->entry.points)
                       : mine && mine->entry.score  ? *mine->entry.score
                                                    : "-");
        board->setActive(dealt.has_value());
        showBoard();
        prize->setText(dealt ? prizeText(mine) : "");
        showTimeLeft();
    }

  protected:
    void onUpdate() override {
        if (!dealt || finished_) return;
        // Unscaled time keeps the polling at its pace when the game's clock is slowed or paused.
        untilPoll_s_ -= static_cast<float>(engine().clock().unscaledDeltaTime());
        if (untilPoll_s_ <= 0 && !fetching_) fetch();
        const std::int64_t second = nowMs() / 1000;
        // The texts that depend on the clock are redrawn when the wall-clock second changes, not
        // on each frame.
        if (second != shownSecond_) {
            shownSecond_ = second;
            showTimeLeft();
            // The queue's answer lands between two polls.
            if (!own()) refresh();
        }
    }

  private:
    // The player's line on the last board heard, found by match id, or null. It points into
    // `board_`, which heard() replaces, so take it anew for each redraw and never store it.
    const Standing* own() const {
        if (!dealt) return nullptr;
        for (const Standing& s : board_)
            if (s.entry.matchId == dealt->entry.matchId) return &s;
        return nullptr;
    }
    // A tournament not heard of yet counts as open.
    bool open() const { return !tournament_ || !tournament_->closed; }
    void heard(const Tournament& t, const std::vector<Standing>& board) {
        fetching_ = false;
        unreachable_.clear();
        // Copied, because the callback's references are not ours to keep and later redraws need
        // both.
        tournament_ = t;
        board_ = board;
        untilPoll_s_ = kResultsPoll_s;
        // Nothing changes any more once the prize is paid.
        finished_ = t.settled;
        refresh();
    }
    // The last tournament and board are kept, so a failed poll leaves the standings on screen; the
    // next try comes after the usual pause of kResultsPoll_s.
    void unreachable(std::string reason) {
        fetching_ = false;
        unreachable_ = std::move(reason);
        untilPoll_s_ = kResultsPoll_s;
        refresh();
    }
    // With place 4 on a board of 23 the text reads "4th of 23", followed by "so far" while the
    // tournament is open. An entry without a place is told apart by its state.
    std::string placeText(const Standing* mine) const {
        const std::int64_t of = static_cast<std::int64_t>(board_.size());
        if (mine != nullptr && mine->place)
            return words::place(*mine->place, of) + (open() ? " so far" : "");
        if (mine != nullptr && mine->entry.state == EntryState::Rejected) return "Not placed";
        if (mine != nullptr && mine->entry.state == EntryState::Forfeited) return "Forfeited";
        return "Not placed yet";
    }
    // Sources are asked in order of authority: a failure when there is no board to show, the
    // entry's state on the server, the queue's status, and last whether this run played a score.
    // The failure text gives way as soon as some board has been heard.
    std::string verdictText(const Standing* mine) const {
        if (!unreachable_.empty() && board_.empty())
            return "The platform cannot be reached: " + unreachable_;
        if (mine != nullptr) {
            switch (mine->entry.state) {
                case EntryState::Verified:
                    return "Verified by a replay of your match";
                case EntryState::Submitted:
                    return "Checking: the platform replays your match";
                case EntryState::Rejected:
                    return "Rejected: the replay came to " + mine->entry.replayed.value_or("?");
                case EntryState::Forfeited:
                    return "Forfeited: no finished match reached it";
                // The server still waits for a score, so what the device knows about its sending
                // says more: go on to the queue below.
                case EntryState::Playing:
                    break;
            }
        }
        const auto sent = submissions != nullptr && dealt
                              ? submissions->status(dealt->entry.matchId)
                              : std::nullopt;
        if (sent) {
            switch (sent->kind) {
                case SubmissionQueue::Status::Kind::Sending:
                // Sent reads like Sending, because the server's view of the entry reaches this
                // screen with a later poll.
                case SubmissionQueue::Status::Kind::Sent:
                    return "Sending your score and its record…";
                case SubmissionQueue::Status::Kind::Kept:
                    return "Not sent yet: kept, and sent at the next start";
                case SubmissionQueue::Status::Kind::Refused:
                    return "Refused: " + sent->reason;
            }
        }
        // Reached when the queue is absent or knows nothing of this match.
        return played ? "Sending your score and its record…"
                      : "Not finished: it forfeits at the close";
    }
    // Call it with `dealt` set, as refresh() does: until the first answer the tournament is read
    // from there.
    std::string prizeText(const Standing* mine) const {
        const Tournament& t = tournament_ ? *tournament_ : dealt->tournament;
        if (t.practice) return "Free entry: no prize";
        // A settled tournament in which the player's line is not found falls through to the prize
        // pool.
        if (t.settled && mine != nullptr)
            return mine->entry.prize > 0 ? "You won " + words::coins(mine->entry.prize) + "!"
                                         : "No prize this time";
        return words::prizePool(false, t.prizePool);
    }
    void showTimeLeft() {
        if (!dealt) {
            left->setText("");
            return;
        }
        const Tournament& t = tournament_ ? *tournament_ : dealt->tournament;
        if (t.closed) {
            left->setText(t.settled ? "Closed: final standings" : "Closed: checking the last");
            return;
        }
        // Rounds up to whole seconds, so that time still left does not read as zero: 1 ms gives
        // 1000 / 1000 = 1, 1500 ms gives 2499 / 1000 = 2, and exactly 0 ms gives 0.
        left->setText(words::timeLeft((t.closesAt_ms - nowMs() + 999) / 1000));
    }
    void showBoard() {
        const LeaderboardWindow w =
            aroundEntry(board_, dealt ? dealt->entry.matchId : std::string(), kRows);
        for (std::size_t i = 0; i < kRows; ++i) {
            Row& r = rows[i];
            // Lines beyond the window are hidden, not removed: with three standings to show, the
            // fourth row is switched off and comes back when a later board fills it.
            r.root->setActive(i < w.count);
            if (i >= w.count) continue;
            // Rows count from the window's start: a window whose first is 5 puts standing 5 in row
            // 0 and standing 8 in row 3.
            const std::size_t index = w.first + i;
            const Standing& s = board_[index];
            const bool mine = w.own == index;
            r.own->setActive(mine);
            // Entries without a place show a dash, and below, those without points an empty score.
            const std::string at = s.place ? std::to_string(*s.place) : "–";
            r.who->setText(at + "  " + (mine ? "You" : words::fit(s.playerName, 12)));
            r.score->setText(s.entry.points ? std::to_string(*s.entry.points) : "");
            r.state->setText(words::stateWord(s.entry.state));
        }
    }

    // Empty until the first answer; readers then fall back to the tournament inside `dealt`.
    std::optional<Tournament> tournament_;
    std::vector<Standing> board_;
    std::string unreachable_;
    bool fetching_ = false, finished_ = false;
    // Zero makes the first update poll at once, unless the builder's own fetch is still
    // unanswered.
    float untilPoll_s_ = 0;
    // No real second is -1, so the first update draws the time left.
    std::int64_t shownSecond_ = -1;
};

// Creates the rows empty and stores their objects in `results`; the texts come from showBoard().
void buildBoard(engine::SceneObject& root, ServerResults& results) {
    engine::SceneObject& b = panel(root, "Leaderboard", {540, 830}, kBoard).object();
    results.board = &b;
    caption(b, "LEADERBOARD", {500, kBoard.y - 45}, 920);
    for (std::size_t i = 0; i < kRows; ++i) {
        Row& r = results.rows[i];
        // Rows run downwards from 680 - 170 = 510 in steps of 148: 510, 362, 214 and 66. Each is
        // 140 high, which leaves 8 between neighbours.
        const float y = kBoard.y - 170 - kRowPitch * static_cast<float>(i);
        r.root = &game::kit::node(b, "Row" + std::to_string(i), {kBoard.x / 2, y},
                                  {kBoard.x - 40, kRowPitch - 8});
        r.own = &game::kit::image(*r.root, "Own", {(kBoard.x - 40) / 2, (kRowPitch - 8) / 2},
                                  {kBoard.x - 40, kRowPitch - 8},
                                  game::Art::shared().panel(static_cast<int>(kBoard.x) - 40,
                                                            static_cast<int>(kRowPitch) - 8, 30),
                                  kOwnLine)
                     .object();
        // Name and score share one box, 880 wide in a row of 960, and are kept apart by aligning
        // left and right; the state goes on a second line below.
        const Vec2 line{kBoard.x - 120, kLine};
        const float x = (kBoard.x - 40) / 2;
        r.who = &text(*r.root, "Who", "", {x, 104}, line, {.bold = true, .align = TextAlign::Left});
        r.score = &text(*r.root, "Score", "", {x, 104}, line,
                        {.color = kGold, .bold = true, .align = TextAlign::Right});
        r.state = &text(*r.root, "State", "", {x, 36}, line,
                        {.color = kCaption, .align = TextAlign::Left});
    }
}

}  // namespace

// The order matters: entry data first, then the labels and board, then the first redraw, and the
// fetch last. On a platform that is not a ServerPlatform nothing is built.
void buildServerResultsScreen(engine::Scene& scene) {
    auto* platform = dynamic_cast<ServerPlatform*>(scene.engine().services().platform.get());
    if (platform == nullptr) return;
    engine::SceneObject& root = look::screen(scene, "PlatformResults", *platform);
    auto& results = root.add<ServerResults>();
    results.platform = platform;
    // Without a manager `submissions` stays null, which verdictText() allows for.
    if (const ServerPlatformManager* m = ServerPlatformManager::instance.get())
        results.submissions = m->submissions;
    // Leaving `dealt` empty is what marks a practice: the texts, the board, the polling and the
    // FAIR PLAY button all go by it.
    if (!platform->practicing()) results.dealt = platform->dealt();
    results.played = platform->scoreToSend();
    header(root, results.dealt ? words::fit(results.dealt->tournament.name, 24) : "Practice match");

    engine::SceneObject& c = panel(root, "Result", {540, 1450}, {1000, 500}).object();
    caption(c, "YOUR SCORE", {500, 450}, 920);
    results.score =
        &text(c, "Score", "", {500, 350}, {940, 150}, {.size = 140, .color = kGold, .bold = true});
    results.place = &text(c, "Place", "", {500, 232}, {940, 86}, {.size = 76, .bold = true});
    // Room for two lines clear of the panel's edge: a verdict with its reason takes both.
    results.verdict =
        &text(c, "Verdict", "", {500, 112}, {940, 2 * kLine}, {.color = kCaption, .wrap = true});
    buildBoard(root, results);
    results.prize = &text(root, "Prize", "", {540, 440}, {1000, kLine}, {.color = kGold});
    results.left = &text(root, "TimeLeft", "", {540, 370}, {1000, kLine}, {.color = kCaption});

    engine::Button& next =
        button(root, "ContinueButton", "CONTINUE", {540, 240}, {600, 150}, kMain);
    next.onClick.subscribeOwned(results, [] { openMenu(); });
    results.panel = &FairPlayPanel::build(scene);
    results.fair = &button(root, "FairPlayButton", "FAIR PLAY", {270, 80}, {440, 110}, kOther);
    results.fair->onClick.subscribeOwned(results, [&results] { results.fairPlayPressed(); });
    results.fair->object().setActive(results.dealt.has_value());
    auto& then = root.add<AutoContinue>();
    then.label = &text(root, "AutoContinue", "", {780, 80}, {500, kLine}, {.color = kCaption});
    then.counting = "Menu in ";
    // The countdown, the button and the screen keys all leave through the same openMenu().
    then.then = [] { openMenu(); };
    addScreenKeys(scene, next, results.panel, [] { openMenu(); });
    // Shows what the device already knows, so the screen is not blank while the fetch is under
    // way.
    results.refresh();
    results.fetch();
}

}  // namespace tournament
