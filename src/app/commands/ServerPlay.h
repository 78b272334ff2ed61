#pragma once
// ServerPlay: the window on a platform server (`--platform URL`) instead of the local platform.
// The device's player token is kept beside the preferences (one file per server; in memory with
// --memory-prefs, a new player each run), finished matches go through a SubmissionQueue kept in
// "platform-submissions" there (sent again at the next start when the server could not take
// them), and the server's manager gives the platform its lobby and results. The options that
// name a match of the device's own (--seed, --scene PlumoraScene, --submit-failures) or another
// clock than a tournament's (--match-time) do not go with it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/commands/PlayOptions.h"
#include "app/replay/MatchKeeper.h"

namespace engine {
class Engine;
}  // namespace engine

namespace tournament {
class ServerPlatform;
}  // namespace tournament

namespace game {

class ServerPlay {
  public:
    static constexpr const char* kSubmissionsFolder = "platform-submissions";

    // Why these options cannot play on a platform server; none when they can.
    static std::optional<std::string> refusal(const PlayOptions& options);
    // The adapter for `url` with the device's token; throws std::invalid_argument for a URL it
    // cannot use and std::runtime_error for a token file it cannot read.
    static std::unique_ptr<tournament::ServerPlatform> platformFor(
        const std::string& url, const std::optional<std::filesystem::path>& prefsFile);

    // Sends again what earlier runs kept for this server.
    ServerPlay(tournament::ServerPlatform& platform, const std::string& url,
               const std::optional<std::filesystem::path>& prefsFile);
    ~ServerPlay();

    MatchKeeper& keeper();
    // The manager of the server's screens, in the first scene.
    void addManager(engine::Engine& engine);

  private:
    // The submission queue and its keeper, out of sight: a build without the platform
    // server's client (the web's) has none to make.
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace game
