#pragma once
// `quillmere simulate --platform URL --tournament ID`: one bot's entry in a platform server's
// tournament, played headless: the device's player joins (registering on first contact), the
// bot plays the dealt seed under the dealt match id, and the score goes to the server with the
// match record, which the server replays before the score counts. Prints simulate's JSON with a
// "platform" object: the tournament, the match id, the commitment shown before the match and the
// entry's state as the server answered ("submitted" until a worker verifies it), and how long
// the join and the submission took, in milliseconds ("join_ms", "submit_ms").
// Exit codes: 0 submitted, 1 the platform refused or could not be reached, 2 bad options.
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/commands/SimulateCommand.h"

namespace game {

struct PlatformSimulation {
    SimulateOptions match;  // the bot, the preferences; the platform sets seed and parameters
    std::string url;
    std::string tournamentId;
    std::filesystem::path tokenFile;   // empty: a new player each run
    std::filesystem::path recordFile;  // empty: the record is only sent
};

int simulateOnPlatform(const PlatformSimulation& run, std::ostream& out, std::ostream& err);

}  // namespace game
