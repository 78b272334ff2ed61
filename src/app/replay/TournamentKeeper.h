#pragma once
// TournamentKeeper: a platform server's entries played in the window. A match that handed back
// with its score goes to the server with its record, through the queue that keeps it until the
// server has it; a practice match, or one the window closed on, is sent nowhere (the server
// forfeits an entry left unfinished when its tournament closes).
#include "app/replay/MatchKeeper.h"

namespace tournament {
class ServerPlatform;
class SubmissionQueue;
}  // namespace tournament

namespace game {

class TournamentKeeper : public MatchKeeper {
  public:
    TournamentKeeper(tournament::ServerPlatform& platform, tournament::SubmissionQueue& queue)
        : platform_(platform), queue_(queue) {}

    std::optional<Deal> deal() override;
    void keep(const std::string& record, bool handedBack) override;

  private:
    tournament::ServerPlatform& platform_;
    tournament::SubmissionQueue& queue_;
};

}  // namespace game
