#pragma once
// `quillmere replay FILE`: plays a match record again, headless, through the same components as
// the match (the seed's stream, the record's frame times and input, no bot), prints the same JSON
// as `simulate` and checks the replayed tallies against the recorded ones. `--window` shows the
// replay in the window at real speed instead. Exit codes: 0 the tallies agree, 3 they differ (a
// tampered or broken record), 2 the record cannot be read, 1 anything else.
#include <filesystem>
#include <iosfwd>

namespace CLI {
class App;
}

namespace game {

class ReplayCommand {
  public:
    CLI::App& addTo(CLI::App& parser);
    int run(std::ostream& out, std::ostream& err) const;

  private:
    std::filesystem::path file_;
    bool window_ = false;
};

}  // namespace game
