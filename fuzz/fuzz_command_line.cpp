// The command line: any arguments (NUL-separated in the input) either parse or are a CLI11
// parse error; every seed, range and shard text is a value or an invalid_argument. Nothing runs:
// a fuzzed command must not open windows or write files.
#include <CLI/CLI.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/SeedRange.h"
#include "app/commands/DrawsCommand.h"
#include "app/commands/PlayCommand.h"
#include "app/commands/ReplayCommand.h"
#include "app/commands/SimulateCommand.h"
#include "app/commands/VerifySeedCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    for (const std::string& a : args) {
        try {
            game::requireSeed(a);
        } catch (const std::invalid_argument&) {
        }
        try {
            game::parseSeedRange(a);
        } catch (const std::invalid_argument&) {
        }
        try {
            game::sliceOf({1, 1000}, game::parseShard(a));
        } catch (const std::invalid_argument&) {
        }
    }

    // The same commands App registers.
    CLI::App parser{"fuzz", "quillmere"};
    parser.require_subcommand(0, 1);
    game::PlayCommand play;
    play.addOptions(parser);
    play.addOptions(*parser.add_subcommand("play", "play"));
    game::DrawsCommand draws;
    draws.addTo(parser);
    game::SimulateCommand simulate;
    simulate.addTo(parser);
    game::ReplayCommand replay;
    replay.addTo(parser);
    game::VerifySeedCommand verifySeed;
    verifySeed.addTo(parser);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        parser.parse(reversed);
    } catch (const CLI::ParseError&) {
    }
    return 0;
}
