#pragma once
// TournamentStore: the platform's data and its rules, each operation one transaction on one
// connection (SQLite or PostgreSQL, the same statements for both), so a request either happens
// whole or leaves nothing behind, and whatever it reports done is committed. Rules that hold
// however many servers and workers share the database:
// - a tournament never takes more entrants than its cap, nor an entry after its close;
// - a player has at most one entry per tournament, paid for once;
// - an entry is submitted once: a retry of the same score and record changes nothing, another
//   score or record is refused;
// - the verification queue hands each submitted entry to one worker at a time, under a lease the
//   worker renews; a lease that runs out (a worker that died, a server restarted) frees the entry
//   for another worker, and only the holder of the current lease may record the verdict, so each
//   entry is verified exactly once.
// Database failures throw StoreUnavailable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tournament/Tournament.h"
#include "tournament/server/SqlConnection.h"

namespace tournament {

class TournamentStore {
  public:
    explicit TournamentStore(SqlConnection& db) : db_(db) {}

    // Creates the tables when absent; safe when several processes start at once.
    void prepareSchema();

    // Players are found by the hash of the token their device holds, never by the token.
    Player addPlayer(const std::string& tokenHash, const std::string& name, std::int64_t balance,
                     std::int64_t now_ms);
    std::optional<Player> playerByTokenHash(const std::string& tokenHash);
    std::optional<Player> player(const std::string& id);

    void addTournament(const Tournament& t, std::int64_t now_ms);
    std::optional<Tournament> tournament(const std::string& id);
    // Newest first.
    std::vector<Tournament> tournaments();

    enum class JoinStatus { Joined, AlreadyIn, NoTournament, NotOpenYet, Closed, Full, NoFunds };
    struct JoinOutcome {
        JoinStatus status = JoinStatus::NoTournament;
        std::optional<Entry> entry;  // Joined and AlreadyIn
    };
    // Deals the player an entry under `matchId`, paying the fee.
    JoinOutcome join(const std::string& tournamentId, const std::string& playerId,
                     const std::string& matchId, std::int64_t now_ms);

    std::optional<Entry> entry(const std::string& matchId);
    // The player's entries, one a tournament, newest first.
    std::vector<Entry> entriesOf(const std::string& playerId);

    enum class SubmitStatus { Submitted, AlreadySubmitted, Conflict, Closed, NoEntry };
    struct SubmitOutcome {
        SubmitStatus status = SubmitStatus::NoEntry;
        std::optional<Entry> entry;
    };
    // Keeps the score and its record (the caller has checked the record belongs to the entry)
    // and queues the entry for verification.
    SubmitOutcome submit(const std::string& matchId, const std::string& score,
                         const std::string& record, const std::string& recordDigest,
                         std::int64_t now_ms);

    // Closes the tournament now: entries still playing are forfeited and the seed is revealed.
    // Closing a closed tournament changes nothing. Empty when there is no such tournament.
    std::optional<Tournament> close(const std::string& id, std::int64_t now_ms);
    // Closes every tournament whose closing time has come; returns how many.
    int closeDue(std::int64_t now_ms);

    // Every entry: verified ones by score (best first, the earlier submission first among
    // equals), then those waiting, playing, rejected and forfeited.
    std::vector<Standing> leaderboard(const std::string& tournamentId);

    struct Claim {
        std::string matchId;
        std::string token;  // this lease's own, so a stale holder cannot record a verdict
        int attempts = 0;   // this claim included
        std::string record;
        std::string score;
        Tournament tournament;
    };
    // The oldest submitted entry no one holds, leased to `worker` until now + lease.
    std::optional<Claim> claim(const std::string& worker, std::int64_t now_ms,
                               std::int64_t lease_ms);
    // Keeps the lease; false when it was lost (it ran out and another worker took the entry).
    bool renew(const Claim& claim, std::int64_t now_ms, std::int64_t lease_ms);
    // Gives the entry back after a failed attempt; it is tried again after `retryAfter_ms`.
    void release(const Claim& claim, std::int64_t now_ms, std::int64_t retryAfter_ms);

    struct Verdict {
        bool agrees = false;
        std::string replayed;  // the score text the replay came to; empty when it could not run
        std::optional<std::int64_t> points;
        std::string reason;  // why it disagrees
    };
    // Records the verdict and takes the entry off the queue; false (and nothing written) when
    // the claim is no longer the entry's current one.
    bool finish(const Claim& claim, const Verdict& verdict, std::int64_t now_ms);
    // Entries submitted and not yet verified.
    std::int64_t waiting();

  private:
    std::string forUpdate() const;
    void closeIn(const std::string& id, std::int64_t now_ms);
    void settleIfDone(const std::string& tournamentId);

    SqlConnection& db_;
};

}  // namespace tournament
