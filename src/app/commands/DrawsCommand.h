#pragma once
// `quillmere draws`: a match's draws as one JSON object, from a seed or a stream file. It runs
// the match's own generators on the stream, and nothing else of the scene (the power-ups'
// creation draws, one card's numbers, the ball caller asked for all 75 balls), so the output is
// exactly what a match on that stream would deal. A stream file is read only as far as the
// draws need. Exit codes: 0 done, 2 bad input (a seed that is not one, a stream file that is
// unreadable, malformed or runs out).
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace game {

class DrawsCommand {
  public:
    // Adds the `draws` subcommand to `parser`; returns it so the caller can tell it was chosen.
    CLI::App& addTo(CLI::App& parser);
    int run(std::ostream& out, std::ostream& err) const;

  private:
    std::optional<std::uint64_t> seed_;
    std::string streamFile_;
};

}  // namespace game
