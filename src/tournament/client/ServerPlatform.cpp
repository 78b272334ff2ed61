/*
 * Plays server-dealt and practice matches behind the game's platform interface. Network calls are
 * queued as jobs on the request thread, which read the replies there and post the outcome back;
 * the main thread runs it in pump() or settle(). The deal, practice, stream and kept score belong
 * to the main thread, so jobs take copies of what they need, and of the changing state share only
 * the token, under its mutex. The usual order is join, beginMatch, submitScore, returnToPlatform,
 * then sendRecord. Failures found before any request go through pending_, so they too arrive later
 * than the call.
 */
#include "tournament/client/ServerPlatform.h"

#include <chrono>
#include <random>
#include <thread>

#include "platform/log/Log.h"
#include "tournament/ModelJson.h"
#include "tournament/SeedRules.h"
#include "tournament/client/ApiClient.h"
#include "tournament/client/RequestThread.h"

namespace tournament {
namespace {

// Waits before each retry of a transient failure; then the caller hears of it.
constexpr int kRetryWaits_ms[] = {250, 500, 1000, 2000};

// Two 32-bit draws make the 64 bits, one in each half. It seeds the generator used outside matches
// and, afresh each time, a practice match.
std::uint64_t cosmeticSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

}  // namespace

ServerPlatform::ServerPlatform(const std::string& url, std::string token, std::string playerName)
    : api_(std::make_unique<ApiClient>(url)),
      requests_(std::make_unique<RequestThread>()),
      token_(std::move(token)),
      playerName_(std::move(playerName)),
      general_(cosmeticSeed()) {}

ServerPlatform::~ServerPlatform() {
    // The request thread goes first: its jobs use the client.
    requests_.reset();
}

// Returns a copy, so nothing read here can change when the request thread stores a new token.
std::string ServerPlatform::token() const {
    const std::lock_guard lock(tokenMutex_);
    return token_;
}

// Jobs run one at a time, so two calls made before registration cannot register twice: the second
// finds the token the first stored. After a failure the token stays empty and the next call that
// needs one tries again.
bool ServerPlatform::haveToken(std::string& reason) {
    if (!token().empty()) return true;
    const ApiReply reply = api_->post("/v1/players", {{"name", playerName_}});
    if (!reply.ok() || !reply.body.contains("token") || !reply.body["token"].is_string()) {
        reason = "cannot register with the platform: " + reply.error;
        return false;
    }
    {
        const std::lock_guard lock(tokenMutex_);
        token_ = reply.body["token"].get<std::string>();
    }
    // Posted before the calling job posts its own answer, so onToken_ runs ahead of, say,
    // onJoined.
    requests_->reply([this] {
        if (onToken_) onToken_(token());
    });
    return true;
}

void ServerPlatform::join(const std::string& tournamentId,
                          std::function<void(const DealtEntry&)> onJoined, Failure onFailure) {
    // Ids go into request paths and file names: only the platform's own form is let through.
    if (!isId(tournamentId, 'T')) {
        pending_.post([onFailure] { onFailure("not a tournament id"); });
        return;
    }
    requests_->run(
        [this, tournamentId, onJoined = std::move(onJoined), onFailure = std::move(onFailure)] {
            std::string reason;
            if (!haveToken(reason)) {
                requests_->reply([onFailure, reason] { onFailure(reason); });
                return;
            }
            const ApiReply reply = api_->post("/v1/tournaments/" + tournamentId + "/entries",
                                              nlohmann::json::object(), token());
            std::optional<DealtEntry> dealt;
            if (reply.ok()) {
                const auto t =
                    tournamentFromJson(reply.body.value("tournament", nlohmann::ordered_json()));
                const auto e = entryFromJson(reply.body.value("entry", nlohmann::ordered_json()));
                // An entry is accepted only whole: both objects readable, a match id of the right
                // form and a seed that is an unsigned integer. Status 200 marks an entry that
                // existed already; another success status means a new one.
                if (t && e && isId(e->matchId, 'M') && reply.body.contains("seed") &&
                    reply.body["seed"].is_number_unsigned())
                    dealt = DealtEntry{.tournament = *t,
                                       .entry = *e,
                                       .seed = reply.body["seed"].get<std::uint64_t>(),
                                       .commitment = reply.body.value("commitment", ""),
                                       .balance = reply.body.value("balance", std::int64_t{0}),
                                       .rejoined = reply.status == 200};
            }
            if (!dealt) {
                const std::string why =
                    reply.ok() ? "the platform's answer to the join lacks the match" : reply.error;
                requests_->reply([onFailure, why] { onFailure(why); });
                return;
            }
            // The state changes here, on the main thread, and before onJoined, so that callback
            // may call beginMatch() or dealt() directly.
            requests_->reply([this, dealt = *dealt, onJoined] {
                // A new entry: what the last match left (its score, a practice) is not this one's.
                dealt_ = dealt;
                practice_.reset();
                scoreToSend_.reset();
                onJoined(dealt);
            });
        });
}

// The stream starts from the seed's beginning at every call, so the same entry draws the same
// values each time. dealt_ stays, as sendRecord and fetchEntry need its match id.
void ServerPlatform::beginMatch() {
    if (!dealt_) {
        engine::Log::error("No tournament entry to begin: join one first");
        return;
    }
    stream_.emplace(dealt_->seed);
    practice_.reset();
    scoreToSend_.reset();
}

// Leaves dealt_ alone; while practice_ is set it takes precedence in currentDeal() and
// currentMatch(). The difficulty travels as text: level 2 becomes the string "2".
void ServerPlatform::beginPractice(int difficulty) {
    const std::uint64_t seed = cosmeticSeed();
    practice_ = MatchDeal{
        .matchId = "M-" + randomHex(8),
        .seed = seed,
        .match = {.isCash = false, .gameParams = {{"difficult", std::to_string(difficulty)}}},
        .practice = true};
    stream_.emplace(seed);
    scoreToSend_.reset();
}

std::optional<MatchDeal> ServerPlatform::currentDeal() const {
    if (practice_) return practice_;
    if (!dealt_) return std::nullopt;
    return MatchDeal{.matchId = dealt_->entry.matchId,
                     .seed = dealt_->seed,
                     .match = dealt_->tournament.matchInfo()};
}

void ServerPlatform::sendRecord(std::string recordText, std::function<void(const Entry&)> onSent,
                                Failure onFailure) {
    // submitScore() keeps a score in practice too, so practice_ must be tested: otherwise a
    // practice score could go out under the joined entry's match id.
    if (!dealt_ || !scoreToSend_ || practice_) {
        pending_.post([onFailure] { onFailure("no finished tournament match to send"); });
        return;
    }
    sendSubmission(
        dealt_->entry.matchId, *scoreToSend_, std::move(recordText), std::move(onSent),
        [onFailure = std::move(onFailure)](const SubmitFailure& f) { onFailure(f.reason); });
}

void ServerPlatform::sendSubmission(const std::string& matchId, const std::string& score,
                                    std::string recordText,
                                    std::function<void(const Entry&)> onSent,
                                    std::function<void(const SubmitFailure&)> onFailure) {
    const std::string path = "/v1/entries/" + matchId + "/submission";
    const nlohmann::json body{{"score", score}, {"record", std::move(recordText)}};
    requests_->run(
        [this, path, body, onSent = std::move(onSent), onFailure = std::move(onFailure)] {
            ApiReply reply = api_->post(path, body, token());
            // Five attempts at most, with waits adding up to 3750 ms. The sleep holds the request
            // thread, so jobs queued behind this one wait as well; a success or a lasting refusal
            // ends the loop at once.
            for (int wait_ms : kRetryWaits_ms) {
                if (!reply.transient()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
                reply = api_->post(path, body, token());
            }
            // Still transient after the last retry means the caller may keep the submission and
            // send it again.
            const bool tryLater = reply.transient();
            answerWithEntry(reply, onSent, [onFailure, tryLater](std::string reason) {
                onFailure({.reason = std::move(reason), .tryLater = tryLater});
            });
        });
}

void ServerPlatform::fetchEntry(std::function<void(const Entry&)> onEntry, Failure onFailure) {
    if (!dealt_) {
        pending_.post([onFailure] { onFailure("no tournament entry"); });
        return;
    }
    const std::string path = "/v1/entries/" + dealt_->entry.matchId;
    requests_->run([this, path, onEntry = std::move(onEntry), onFailure = std::move(onFailure)] {
        const ApiReply reply = api_->get(path, token());
        answerWithEntry(reply, onEntry, onFailure);
    });
}

void ServerPlatform::fetchLobby(
    std::function<void(const std::vector<Tournament>&, std::int64_t, const Entered&)> onLobby,
    Failure onFailure) {
    requests_->run([this, onLobby = std::move(onLobby), onFailure = std::move(onFailure)] {
        std::string reason;
        if (!haveToken(reason)) {
            requests_->reply([onFailure, reason] { onFailure(reason); });
            return;
        }
        const ApiReply me = api_->get("/v1/me", token());
        // If /v1/me failed, its reply stands in for the list, so one check below reports the first
        // error and no second request is made.
        const ApiReply list = me.ok() ? api_->get("/v1/tournaments") : me;
        std::vector<Tournament> tournaments;
        if (list.ok())
            for (const auto& t : list.body.value("tournaments", nlohmann::ordered_json::array()))
                if (auto read = tournamentFromJson(t)) tournaments.push_back(std::move(*read));
        if (!list.ok() || !me.body.contains("balance")) {
            const std::string why =
                list.ok() ? "the platform's answer lacks the balance" : list.error;
            requests_->reply([onFailure, why] { onFailure(why); });
            return;
        }
        const std::int64_t balance = me.body.value("balance", std::int64_t{0});
        Entered entered;
        // An entry of an unexpected shape or with an unknown state is skipped, so its tournament
        // looks not entered.
        for (const auto& e : me.body.value("entries", nlohmann::ordered_json::array())) {
            if (!e.is_object() || !e.contains("tournament") || !e["tournament"].is_string() ||
                !e.contains("state") || !e["state"].is_string())
                continue;
            if (const auto state = entryStateNamed(e["state"].get<std::string>()))
                entered[e["tournament"].get<std::string>()] = *state;
        }
        requests_->reply(
            [onLobby, tournaments = std::move(tournaments), balance, entered = std::move(entered)] {
                onLobby(tournaments, balance, entered);
            });
    });
}

// Sends no token and so does not register the player. Unreadable lines are dropped, and the rest
// keep the server's order.
void ServerPlatform::fetchLeaderboard(
    const std::string& tournamentId,
    std::function<void(const Tournament&, const std::vector<Standing>&)> onBoard,
    Failure onFailure) {
    requests_->run(
        [this, tournamentId, onBoard = std::move(onBoard), onFailure = std::move(onFailure)] {
            const ApiReply reply = api_->get("/v1/tournaments/" + tournamentId + "/leaderboard");
            const auto t =
                reply.ok()
                    ? tournamentFromJson(reply.body.value("tournament", nlohmann::ordered_json()))
                    : std::nullopt;
            if (!t) {
                const std::string why =
                    reply.ok() ? "the platform's answer lacks the tournament" : reply.error;
                requests_->reply([onFailure, why] { onFailure(why); });
                return;
            }
            std::vector<Standing> board;
            for (const auto& line : reply.body.value("entries", nlohmann::ordered_json::array()))
                if (auto read = standingFromJson(line)) board.push_back(std::move(*read));
            requests_->reply([onBoard, t = *t, board = std::move(board)] { onBoard(t, board); });
        });
}

// Shared by sendSubmission and fetchEntry. A successful reply without a readable entry counts as a
// failure, so exactly one of the two callbacks is posted.
void ServerPlatform::answerWithEntry(const ApiReply& reply,
                                     const std::function<void(const Entry&)>& onEntry,
                                     const Failure& onFailure) {
    const auto entry = reply.ok()
                           ? entryFromJson(reply.body.value("entry", nlohmann::ordered_json()))
                           : std::nullopt;
    if (!entry) {
        const std::string why = reply.ok() ? "the platform's answer lacks the entry" : reply.error;
        requests_->reply([onFailure, why] { onFailure(why); });
        return;
    }
    requests_->reply([onEntry, e = *entry] { onEntry(e); });
}

// pending_ comes second, so that what the answers just run post there, such as a refused
// sendRecord, is delivered in the same call. Requests those callbacks start are not waited for.
void ServerPlatform::settle() {
    requests_->settle();
    pending_.deliver();
}

// Practice comes first, since dealt_ may still hold an earlier entry.
engine::MatchInfo ServerPlatform::currentMatch() {
    if (practice_) return practice_->match;
    return dealt_ ? dealt_->tournament.matchInfo() : engine::MatchInfo{};
}

// Draws outside a match come from general_, so they leave the stream the match is replayed from
// untouched.
float ServerPlatform::randomValue() {
    return stream_ ? stream_->nextFloat() : general_.nextFloat();
}

void ServerPlatform::submitScore(std::string scoreText, std::function<void()> onSuccess,
                                 std::function<void(std::string reason)> onFailure) {
    if (!stream_) {
        pending_.post([onFailure = std::move(onFailure)] {
            if (onFailure) onFailure("no tournament match is being played");
        });
        return;
    }
    // Kept for sendRecord, and accepted at the next pump exactly as the local platform would,
    // so the match (and its replay on the server) goes on frame for frame the same.
    scoreToSend_ = std::move(scoreText);
    pending_.post([onSuccess = std::move(onSuccess)] {
        if (onSuccess) onSuccess();
    });
}

void ServerPlatform::endReplay() {
    if (dealt_)
        engine::Log::info("The platform closed the replay of match " + dealt_->entry.matchId);
}

void ServerPlatform::displayResultsWithScore(int32_t score) {
    if (onResults_) onResults_(score);
}

// The stream ends before the results show, so inMatch() is already false there and random draws no
// longer come from the match. The deal and the kept score remain for sendRecord().
void ServerPlatform::returnToPlatform() {
    stream_.reset();
    showResults();
}

// Local outcomes are delivered first, then the server's answers.
void ServerPlatform::pump() {
    pending_.deliver();
    requests_->deliver();
}

}  // namespace tournament
