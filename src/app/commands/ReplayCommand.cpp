/*
 * Loads a match record, simulates the match from it and compares the new tallies with the recorded
 * ones. The same loaded record serves as the simulation's input and as the expected result, so it
 * must live until the comparison is done.
 */
#include "app/commands/ReplayCommand.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/commands/SimulateCommand.h"
#include "app/replay/RecordTallies.h"
#include "app/replay/WindowReplay.h"
#include "record/MatchRecordFile.h"

namespace game {

CLI::App& ReplayCommand::addTo(CLI::App& parser) {
    CLI::App& command = *parser.add_subcommand(
        "replay", "Play a match record again and check its tallies (exit 3 when they differ)");
    command.add_option("file", file_, "The match record")->required();
    command.add_flag("--window", window_, "Show the replay in the window at real speed");
    return command;
}

int ReplayCommand::run(std::ostream& out, std::ostream& err) const {
    MatchRecord record;
    try {
        record = MatchRecordFile::load(file_);
    } catch (const MatchRecordError& e) {
        // This error's message is printed as it stands; for other exceptions the file's path is
        // added, since their text may not name it.
        err << "quillmere replay: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << "quillmere replay: cannot read the record " << file_.string() << " (" << e.what()
            << ")\n";
        return 2;
    }
    // The window path ends here with its own exit code: no JSON is printed and no tallies are
    // compared in this method.
    if (window_) return replayInWindow(record, err);
    try {
        const nlohmann::ordered_json result = simulateMatch({.replay = &record});
        // Printed before the comparison, so the replayed result is available even when the exit
        // code is 3.
        out << result.dump() << '\n';
        const auto disagree = differences(record, result);
        if (disagree.empty()) return 0;
        err << "quillmere replay: the replay disagrees with the record:";
        for (const TallyDifference& d : disagree)
            err << ' ' << d.name << " recorded " << d.recorded << ", replayed " << d.replayed
                << ';';
        err << '\n';
        return 3;
    } catch (const std::exception& e) {
        err << "quillmere replay: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace game
