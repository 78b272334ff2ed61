#pragma once
// What every tournament platform keeps on the player's device, whoever deals its matches: its
// own music and effects levels (PlatformLevels, in memory until given a database), the music
// its lobby plays, and the hooks its manager sets to open the lobby and the results. The local
// platform and the server's client both build on it.
#include <functional>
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

    // Set by the platform's manager: play opens the lobby, the match's end the results.
    void setOnLaunch(std::function<void()> hook) { onLaunch_ = std::move(hook); }
    void setOnReturn(std::function<void()> hook) { onReturn_ = std::move(hook); }
    void launch() override;

  protected:
    // The results, once the platform has taken the match back.
    void showResults() {
        if (onReturn_) onReturn_();
    }

  private:
    std::function<void()> onLaunch_;
    std::function<void()> onReturn_;
    PlatformLevels levels_;
    std::string lobbyMusic_;
};

}  // namespace tournament
