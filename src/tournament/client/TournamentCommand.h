#pragma once
// `quillmere tournament`: the operator's and the tests' hold on a platform server, one JSON line
// per object printed:
//   create --platform URL --name N --difficulty D [--practice | --fee F] [--entrants K]
//          [--closes-in SECONDS] [--opens-in SECONDS]      the new tournament: id, commitment…
//   list --platform URL                                    one line per tournament, newest first
//   show ID --platform URL                                 the tournament (its seed once closed)
//   close ID --platform URL                                closes it now and reveals the seed
//   leaderboard ID --platform URL                          one line per entry: place, player,
//                                                          state, score…
// create and close show the operator's key: --operator-key-file FILE, else $QUILLMERE_OPERATOR_KEY,
// else the default file the server made. Exit codes: 0 done, 2 refused (bad options, or the
// server said no: the reason on stderr), 1 the server could not be reached or failed.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/App.h"

namespace tournament {

class TournamentCommand : public game::Command {
  public:
    CLI::App& addTo(CLI::App& parser) override;
    int run(std::ostream& out, std::ostream& err) override;

  private:
    CLI::App* create_ = nullptr;
    CLI::App* list_ = nullptr;
    CLI::App* show_ = nullptr;
    CLI::App* close_ = nullptr;
    CLI::App* leaderboard_ = nullptr;

    std::string platform_;
    std::string operatorKeyFile_;
    std::string id_;
    std::string name_;
    int difficulty_ = 0;
    bool practice_ = false;
    std::int64_t fee_ = -1;
    std::int64_t entrants_ = 100;
    std::int64_t closesIn_s_ = 3600;
    std::int64_t opensIn_s_ = 0;
};

}  // namespace tournament
