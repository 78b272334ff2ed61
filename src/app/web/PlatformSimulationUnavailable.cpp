// The web build talks to no platform server (its HTTP client is a desktop library): an entry
// of a server's tournament is refused with a clear error.
#include <ostream>

#include "app/commands/PlatformSimulation.h"

namespace game {

int simulateOnPlatform(const PlatformSimulation& /*run*/, std::ostream& /*out*/,
                       std::ostream& err) {
    err << "quillmere simulate: this build reaches no platform server; play without --platform\n";
    return 2;
}

}  // namespace game
