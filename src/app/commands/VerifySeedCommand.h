#pragma once
// `quillmere verify-seed --seed S --match-id M --commitment H`: checks that the commitment shown
// before a match belongs to the seed revealed after it. Exit codes: 0 it does, 1 it does not,
// 2 the commitment is not 64 hexadecimal digits.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace game {

class VerifySeedCommand {
  public:
    CLI::App& addTo(CLI::App& parser);
    int run(std::ostream& out, std::ostream& err) const;

  private:
    std::string seed_;
    std::string matchId_;
    std::string commitment_;
};

}  // namespace game
