#pragma once
// Runs one subcommand of the command line as the game would: registered on a fresh parser,
// parsed from `args`, run with its output captured.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace support {

struct CommandResult {
    int code;
    std::string out, err;
};

template <class Command>
CommandResult runCommand(const std::string& name, std::vector<std::string> args) {
    CLI::App parser;
    Command command;
    command.addTo(parser);
    args.insert(args.begin(), name);
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    parser.parse(args);
    std::ostringstream out, err;
    const int code = command.run(out, err);
    return {code, out.str(), err.str()};
}

}  // namespace support
