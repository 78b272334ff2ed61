// The web build talks to no platform server (its HTTP client is a desktop library): the window's
// --platform is refused with a clear error before anything of a server is made.
#include <stdexcept>

#include "app/commands/ServerPlay.h"

namespace game {

namespace {
constexpr const char* kNoServer = "this build reaches no platform server; play without --platform";
}  // namespace

std::optional<std::string> ServerPlay::refusal(const PlayOptions& /*options*/) {
    return std::string("--platform: ") + kNoServer;
}

std::unique_ptr<tournament::ServerPlatform> ServerPlay::platformFor(
    const std::string& /*url*/, const std::optional<std::filesystem::path>& /*prefsFile*/) {
    throw std::invalid_argument(kNoServer);
}

struct ServerPlay::Parts {};

ServerPlay::ServerPlay(tournament::ServerPlatform& /*platform*/, const std::string& /*url*/,
                       const std::optional<std::filesystem::path>& /*prefsFile*/) {
    throw std::invalid_argument(kNoServer);
}

ServerPlay::~ServerPlay() = default;

MatchKeeper& ServerPlay::keeper() {
    throw std::invalid_argument(kNoServer);
}

void ServerPlay::addManager(engine::Engine& /*engine*/) {}

}  // namespace game
