#pragma once
// HttpApi: the service's endpoints over HTTP/JSON (cpp-httplib), version 1:
//   GET  /v1/health                            {"ok": true}
//   POST /v1/players                           {"name"?}            -> 201 player, token
//   GET  /v1/me                                (player)             -> the player, balance, entries
//   GET  /v1/tournaments                                            -> {"tournaments": [...]}
//   POST /v1/tournaments                       (operator) {...}     -> 201 the tournament
//   GET  /v1/tournaments/ID                                         -> the tournament
//   POST /v1/tournaments/ID/close              (operator)           -> the tournament, its seed
//   GET  /v1/tournaments/ID/leaderboard                             -> tournament, entries
//   POST /v1/tournaments/ID/entries            (player)             -> 201 entry, seed (200 again)
//   GET  /v1/entries/MATCH                     (player, its own)    -> entry
//   POST /v1/entries/MATCH/submission          (player) {"score", "record"} -> 202 (200 again)
// Both kinds of caller send "Authorization: Bearer <token or key>". Anything else is a 404 or
// 405 with a JSON error; bodies past the largest a submission may be are a 413 before they are
// read whole. The server listens on the address it is given (127.0.0.1 unless told otherwise).
#include <memory>
#include <string>

#include "tournament/server/TournamentService.h"

namespace httplib {
class Server;
}

namespace tournament {

class HttpApi {
  public:
    HttpApi(TournamentService& service, int threads);
    ~HttpApi();

    // Binds the address; `port` 0 takes any free one. Returns the port, or -1 when it cannot.
    int bind(const std::string& address, int port);
    // Serves until stop(); call after bind.
    void serve();
    // From any thread.
    void stop();

  private:
    TournamentService& service_;
    std::unique_ptr<httplib::Server> server_;
};

}  // namespace tournament
