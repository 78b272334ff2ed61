/*
 * Turns the command line into one command's run and the process's exit code. Each command first
 * registers its options on a shared parser; parsing then fills them in, and the first subcommand
 * found parsed is run with standard output and error. Commands handed over beforehand through add
 * are registered and checked after the built-in ones. With no subcommand at all, play runs.
 */
#include "app/App.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/BuildInfo.h"
#include "app/commands/DrawsCommand.h"
#include "app/commands/LedgerCommand.h"
#include "app/commands/PlayCommand.h"
#include "app/commands/RemindersCommand.h"
#include "app/commands/ReplayCommand.h"
#include "app/commands/SimulateCommand.h"
#include "app/commands/VerifyCommand.h"
#include "app/commands/VerifySeedCommand.h"
#include "platform/log/Log.h"
#include "platform/log/QuotedInput.h"

namespace game {

// Keeps only the address, so the command must outlive the later call to run. Returning the App
// lets calls be chained.
App& App::add(Command& command) {
    extra_.push_back(&command);
    return *this;
}

int App::run(int argc, char** argv) {
    CLI::App parser{"Quillmere: 75-ball bingo, played against the clock", "quillmere"};
    parser.require_subcommand(0, 1);
    parser.set_version_flag("--version", BuildInfo::banner(),
                            "Print the version and source revision");

    PlayCommand play;
    // The same object takes its options on the bare parser and on the subcommand, so both
    // spellings fill one set of values.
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
    ReplayCommand replay;
    const CLI::App& replayCommand = replay.addTo(parser);
    VerifySeedCommand verifySeed;
    const CLI::App& verifySeedCommand = verifySeed.addTo(parser);
    VerifyCommand verify;
    const CLI::App& verifyCommand = verify.addTo(parser);
    // Filled in the order of extra_, so index i in both lists means the same command; the dispatch
    // at the end relies on this.
    std::vector<const CLI::App*> extraCommands;
    for (Command* command : extra_)
        extraCommands.push_back(&command->addTo(parser));

    // A bad value is echoed in the message; a huge one is cut short so it cannot flood the log,
    // and no control character in it reaches the terminal.
    parser.failure_message([](const CLI::App* app, const CLI::Error& e) {
        std::string message = CLI::FailureMessage::simple(app, e);
        constexpr std::size_t kLongest = 240;
        // A 1000-byte message keeps its first 240 bytes and then says "... (1000 characters)"; the
        // size is read before the cut.
        if (message.size() > kLongest) {
            message = message.substr(0, kLongest) + "... (" + std::to_string(message.size()) +
                      " characters)\n";
        }
        return engine::withoutControls(message);
    });
    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help exits 0; anything else the command line got wrong is bad input.
        return parser.exit(e) == 0 ? 0 : 2;
    }
    // Reached only after a successful parse, so help, version and bad input return without logging
    // the banner.
    engine::Log::info(BuildInfo::banner());
    if (drawsCommand.parsed()) return draws.run(std::cout, std::cerr);
    if (simulateCommand.parsed()) return simulate.run(std::cout, std::cerr);
    if (ledgerCommand.parsed()) return ledger.run(std::cout, std::cerr);
    if (remindersCommand.parsed()) return reminders.run(std::cout, std::cerr);
    if (replayCommand.parsed()) return replay.run(std::cout, std::cerr);
    if (verifySeedCommand.parsed()) return verifySeed.run(std::cout, std::cerr);
    if (verifyCommand.parsed()) return verify.run(std::cout, std::cerr);
    for (std::size_t i = 0; i < extra_.size(); ++i)
        if (extraCommands[i]->parsed()) return extra_[i]->run(std::cout, std::cerr);
    // An explicit "play" also ends here, which is why playCommand is not tested above.
    return play.run();
}

}  // namespace game
