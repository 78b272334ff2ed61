#include "app/App.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/DrawsCommand.h"
#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "app/SimulateCommand.h"
#include "app/VerifySeedCommand.h"

namespace quill {

int App::run(int argc, char** argv) {
    CLI::App parser{"Quillmere: 75-ball bingo, played against the clock", "quillmere"};
    parser.require_subcommand(0, 1);

    PlayCommand play;
    play.addOptions(parser);
    CLI::App* playCommand = parser.add_subcommand("play", "Open the game's window (the default)");
    play.addOptions(*playCommand);
    DrawsCommand draws;
    const CLI::App& drawsCommand = draws.addTo(parser);
    SimulateCommand simulate;
    const CLI::App& simulateCommand = simulate.addTo(parser);
    ReplayCommand replay;
    const CLI::App& replayCommand = replay.addTo(parser);
    VerifySeedCommand verifySeed;
    const CLI::App& verifySeedCommand = verifySeed.addTo(parser);

    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return parser.exit(e);
    }
    if (drawsCommand.parsed()) return draws.run(std::cout, std::cerr);
    if (simulateCommand.parsed()) return simulate.run(std::cout, std::cerr);
    if (replayCommand.parsed()) return replay.run(std::cout, std::cerr);
    if (verifySeedCommand.parsed()) return verifySeed.run(std::cout, std::cerr);
    return play.run();
}

}  // namespace quill
