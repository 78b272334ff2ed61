#pragma once
// What every tournament platform keeps on the player's device, whoever deals its matches: its
// own music and effects levels (PlatformLevels, in memory until given a database) and the music
// its lobby plays. The local platform and the server's client both build on it.
#include <string>
#include <utility>

#include "platform/services/MatchPlatform.h"
#include "tournament/local/PlatformLevels.h"

namespace tournament {

class DevicePlatform : public engine::MatchPlatform {
  public:
    // Levels are kept clamped to [0, 1].
    float getMusicVolume() override { return levels_.music(); }
    float getSfxVolume() override { return levels_.sfx(); }
    void setMusicVolume(float level) override { levels_.setMusic(level); }
    void setSfxVolume(float level) override { levels_.setSfx(level); }
    void setLobbyMusic(std::string fileName) override { lobbyMusic_ = std::move(fileName); }
    const std::string& lobbyMusic() const { return lobbyMusic_; }

    // Keeps the platform's levels in this store (its database) from now on.
    void useLevels(PlatformLevels levels) { levels_ = std::move(levels); }

  private:
    PlatformLevels levels_;
    std::string lobbyMusic_;
};

}  // namespace tournament
