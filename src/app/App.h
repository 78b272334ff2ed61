#pragma once
// App: the game's command line. `quillmere` with no command (or `quillmere play`) opens the
// window and plays; more commands register themselves on the same parser beside `play`. Commands
// from outside the game (the tournament platform's) are handed in through `add`, so the command
// line needs to know nothing of them.
#include <iosfwd>
#include <vector>

namespace CLI {
class App;
}

namespace game {

class Command {
  public:
    virtual ~Command() = default;
    // Registers the command and its options; the parser keeps the returned subcommand.
    virtual CLI::App& addTo(CLI::App& parser) = 0;
    virtual int run(std::ostream& out, std::ostream& err) = 0;
};

class App {
  public:
    // The command must outlive run().
    App& add(Command& command);
    // Parses the command line, runs the chosen command and returns the process exit code.
    int run(int argc, char** argv);

  private:
    std::vector<Command*> extra_;
};

}  // namespace game
