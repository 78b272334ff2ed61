#pragma once
// ServerPlatform: the game's MatchPlatform when a platform server deals the match (`--platform
// URL`). It joins a tournament for the device's player (registering one on first contact when it
// has no token yet), plays the match on the dealt seed exactly as the local platform would (the
// same stream, and a submitted score accepted at the next pump), and then sends the score with
// the match's record, which the server replays before the score counts.
//
// Why the score is sent after the match: the record that proves it is finished only when the
// match hands back to the platform, and the summary hands back only once its score is accepted.
// So submitScore keeps the score and accepts it; the host sends it, with the record, through
// sendRecord once the match is over. An entry that is never sent forfeits at the close; one sent
// late (before the close) still counts.
//
// Practice needs no server: beginPractice() deals a match from a fresh seed of the device's own,
// which is played exactly the same way and never sent, so practice stays one press away even
// when the platform cannot be reached.
//
// Every operation returns at once. Network calls run in order on a thread of the adapter's own,
// and their callbacks (like submitScore's) run on the main thread, from pump().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/MatchPlatform.h"
#include "platform/services/PendingCallbacks.h"
#include "tournament/Tournament.h"
#include "tournament/local/DevicePlatform.h"
#include "tournament/local/StreamGenerator.h"

namespace tournament {

class ApiClient;
struct ApiReply;
class RequestThread;

// What joining dealt: the tournament as it stood, the entry's match id and the seed, and the
// commitment to show before the first ball (of the seed under this match's id).
struct DealtEntry {
    Tournament tournament;
    Entry entry;
    std::uint64_t seed = 0;
    std::string commitment;
    std::int64_t balance = 0;
    // The player was in the tournament already: this is the entry dealt then, whose match was
    // begun then (playing it again on the seed it has seen would not be fair).
    bool rejoined = false;
};

// The match about to be played, whoever dealt it: its id, its seed and what the game is told.
struct MatchDeal {
    std::string matchId;
    std::uint64_t seed = 0;
    engine::MatchInfo match;
    bool practice = false;  // dealt by the device, not by a tournament
};

// Why a submission did not go through, and whether sending it again later may succeed (no
// answer, or a server error) or the server has refused it for good.
struct SubmitFailure {
    std::string reason;
    bool tryLater = false;
};

class ServerPlatform : public DevicePlatform {
  public:
    using Failure = std::function<void(std::string reason)>;

    // `token`: the device's player token; empty registers a new player named `playerName` on
    // the first call that needs one. Throws std::invalid_argument for a URL it cannot use.
    ServerPlatform(const std::string& url, std::string token, std::string playerName = "player");
    ~ServerPlatform() override;

    // The device's token once it has one (the host keeps it for the next run).
    std::string token() const;

    // Enters the tournament; an id not of the platform's form, or an answer whose match id is
    // not, fails (ids go into request paths and file names).
    void join(const std::string& tournamentId, std::function<void(const DealtEntry&)> onJoined,
              Failure onFailure);
    const std::optional<DealtEntry>& dealt() const { return dealt_; }
    // Starts the joined entry's match stream.
    void beginMatch();
    // Starts a practice match at `difficulty` from a fresh seed of the device's own.
    void beginPractice(int difficulty);
    bool inMatch() const { return stream_.has_value(); }
    bool practicing() const { return practice_.has_value(); }
    // The match begun last (the entry's, or a practice); none before the first.
    std::optional<MatchDeal> currentDeal() const;
    // The score the match submitted, kept for sendRecord.
    const std::optional<std::string>& scoreToSend() const { return scoreToSend_; }
    // Sends the kept score and the record of the joined entry's match; transient failures (no
    // answer, a server error) are tried again a few times, as the server counts a repeat once.
    void sendRecord(std::string recordText, std::function<void(const Entry&)> onSent,
                    Failure onFailure);
    // Sends a score and its record for the entry `matchId` of this device's player (one an earlier
    // run kept, say), with the same retries; a repeat counts once.
    void sendSubmission(const std::string& matchId, const std::string& score,
                        std::string recordText, std::function<void(const Entry&)> onSent,
                        std::function<void(const SubmitFailure&)> onFailure);
    // The entry as the server has it now (for the results: verified, rejected…).
    void fetchEntry(std::function<void(const Entry&)> onEntry, Failure onFailure);
    // The lobby's list: every tournament, newest first, the player's balance and the state of the
    // player's entry in each tournament entered (registering a player first when the device has
    // none).
    using Entered = std::map<std::string, EntryState>;  // by tournament id
    void fetchLobby(std::function<void(const std::vector<Tournament>&, std::int64_t balance,
                                       const Entered& entered)>
                        onLobby,
                    Failure onFailure);
    // A tournament as it stands now and its leaderboard, in order (the results' rivals).
    void fetchLeaderboard(
        const std::string& tournamentId,
        std::function<void(const Tournament&, const std::vector<Standing>&)> onBoard,
        Failure onFailure);
    // Waits for every call made so far and runs their callbacks (for hosts with no frame loop).
    void settle();

    void setOnResults(std::function<void(int32_t)> hook) { onResults_ = std::move(hook); }
    // Runs on the main thread once the platform has issued the device its token (to keep it).
    void setOnToken(std::function<void(const std::string&)> hook) { onToken_ = std::move(hook); }

    engine::MatchInfo currentMatch() override;
    float randomValue() override;
    void submitScore(std::string scoreText, std::function<void()> onSuccess,
                     std::function<void(std::string reason)> onFailure) override;
    void endReplay() override;
    void displayResultsWithScore(int32_t score) override;
    void returnToPlatform() override;
    void pump() override;

  private:
    // On the request thread: a token for the device, registering when it has none.
    bool haveToken(std::string& reason);
    // On the request thread: the reply's entry to `onEntry`, or why not to `onFailure`.
    void answerWithEntry(const ApiReply& reply, const std::function<void(const Entry&)>& onEntry,
                         const Failure& onFailure);

    std::unique_ptr<ApiClient> api_;
    std::unique_ptr<RequestThread> requests_;
    mutable std::mutex tokenMutex_;  // the request thread registers, the host reads
    std::string token_;
    std::string playerName_;
    std::optional<DealtEntry> dealt_;
    std::optional<MatchDeal> practice_;
    std::optional<StreamGenerator> stream_;
    StreamGenerator general_;
    std::optional<std::string> scoreToSend_;
    engine::PendingCallbacks pending_;
    std::function<void(int32_t)> onResults_;
    std::function<void(const std::string&)> onToken_;
};

}  // namespace tournament
