#pragma once
// `quillmere serve`: the tournament platform's server. The HTTP/JSON side (HttpApi) listens on
// 127.0.0.1 unless --bind opens it wider; --workers verification workers run beside it as
// processes of their own, restarted when one dies; a sweep closes tournaments whose time is up.
// The store is an SQLite file (--db FILE, by default "tournaments.sqlite3" beside the game's
// preferences) or a PostgreSQL database (--db postgresql://…). `--only-workers` runs workers and
// no HTTP side, to verify more on another machine that shares the PostgreSQL store. On start it
// prints one JSON line ({"serving": "http://127.0.0.1:8470", ...}); SIGINT or SIGTERM stop it.
// Exit codes: 0 stopped, 2 bad options, 1 the store or the address cannot be had.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/App.h"

namespace tournament {

class ServeCommand : public game::Command {
  public:
    CLI::App& addTo(CLI::App& parser) override;
    int run(std::ostream& out, std::ostream& err) override;

  private:
    int runWorkerProcess(std::ostream& err);

    std::string db_;
    std::string bind_ = "127.0.0.1";
    int port_ = 8470;
    int workers_ = 1;
    int threads_ = 16;
    bool onlyWorkers_ = false;
    bool workerProcess_ = false;
    std::string operatorKeyFile_;
    std::int64_t startingBalance_ = 1000;
    double lease_s_ = 30;
};

}  // namespace tournament
