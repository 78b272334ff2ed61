#include "app/App.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/BuildInfo.h"
#include "app/DrawsCommand.h"
#include "app/LedgerCommand.h"
#include "app/PlayCommand.h"
#include "app/RemindersCommand.h"
#include "app/SimulateCommand.h"
#include "platform/log/Log.h"

namespace quill {

int App::run(int argc, char** argv) {
    CLI::App parser{"Quillmere: 75-ball bingo, played against the clock", "quillmere"};
    parser.require_subcommand(0, 1);
    parser.set_version_flag("--version", BuildInfo::banner(),
                            "Print the version and source revision");

    PlayCommand play;
    play.addOptions(parser);
    CLI::App* playCommand = parser.add_subcommand("play", "Open the game's window (the default)");
    play.addOptions(*playCommand);
    DrawsCommand draws;
    const CLI::App& drawsCommand = draws.addTo(parser);
    SimulateCommand simulate;
    const CLI::App& simulateCommand = simulate.addTo(parser);
    LedgerCommand ledger;
    const CLI::App& ledgerCommand = ledger.addTo(parser);
    RemindersCommand reminders;
    const CLI::App& remindersCommand = reminders.addTo(parser);

    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return parser.exit(e);
    }
    qm::Log::info(BuildInfo::banner());
    if (drawsCommand.parsed()) return draws.run(std::cout, std::cerr);
    if (simulateCommand.parsed()) return simulate.run(std::cout, std::cerr);
    if (ledgerCommand.parsed()) return ledger.run(std::cout, std::cerr);
    if (remindersCommand.parsed()) return reminders.run(std::cout, std::cerr);
    return play.run();
}

}  // namespace quill
