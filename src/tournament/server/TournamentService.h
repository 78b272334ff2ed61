#pragma once
// TournamentService: what each endpoint of the HTTP API does, apart from HTTP itself, so the
// rules can be read (and tested) in one place. Each call takes the request's parts as text (the
// bearer token of the Authorization header, the body, the ids in the path), checks them, runs one
// store transaction and answers with a status and a JSON body; a refusal's body is
// {"error": "why"} and nothing is written. Statuses: 400 a body that is not the JSON asked for,
// 401 no or an unknown player token, 402 a balance short of the fee, 403 not the operator or
// another player's entry, 404 no such tournament or entry, 409 a state that forbids it (full,
// closed, not open yet, submitted already), 413 too large, 422 a record that does not belong to
// the entry or cannot be read or replayed, 503 the store is down.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tournament/server/ConnectionPool.h"

namespace tournament {

struct Reply {
    int status = 200;
    nlohmann::ordered_json body;
};

struct ServiceSettings {
    // SHA-256 (hex) of the operator's key; empty: no operator calls are taken.
    std::string operatorKeyHash;
    std::int64_t startingBalance = 1000;
    std::function<std::int64_t()> clock;  // milliseconds since the epoch; empty: the system's
};

class TournamentService {
  public:
    // Request bodies the endpoints other than submission take are smaller than this.
    static constexpr std::size_t kMaxSmallBody = 16 * 1024;
    // A submitted record; a two-minute match's is a few kilobytes.
    static constexpr std::size_t kMaxRecordBytes = 1024 * 1024;
    // The submission's body: the record escaped in JSON, and the score.
    static constexpr std::size_t kMaxBody = 2 * kMaxRecordBytes + 64 * 1024;

    TournamentService(ConnectionPool& pool, ServiceSettings settings);

    Reply registerPlayer(const std::string& body);
    Reply me(const std::string& token);
    Reply listTournaments();
    Reply createTournament(const std::string& operatorKey, const std::string& body);
    Reply showTournament(const std::string& id);
    Reply closeTournament(const std::string& operatorKey, const std::string& id);
    Reply leaderboard(const std::string& id);
    Reply join(const std::string& token, const std::string& tournamentId);
    Reply entry(const std::string& token, const std::string& matchId);
    Reply submit(const std::string& token, const std::string& matchId, const std::string& body);

    // Closes the tournaments whose time is up (the server calls it every half second).
    void closeDue();

  private:
    std::int64_t now() const;
    // Refuses (401, 403) a call without the operator's key.
    void requireOperator(const std::string& key) const;
    Reply guarded(const std::function<Reply(SqlConnection&)>& call);

    ConnectionPool& pool_;
    ServiceSettings settings_;
};

}  // namespace tournament
