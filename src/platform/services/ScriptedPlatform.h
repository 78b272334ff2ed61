#pragma once
// A MatchPlatform for tests: the stream comes from a script, submit outcomes are scripted
// (success unless told otherwise) and every call except the stream draws is recorded as text.
// The stream draws are counted by valuesUsed(); running out of script is an error.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/MatchPlatform.h"
#include "platform/services/PendingCallbacks.h"

namespace engine {

class ScriptedPlatform : public MatchPlatform {
  public:
    // Replaces the stream and restarts the count of values used.
    void setStream(std::vector<float> values);
    void setConstant(float value);
    std::size_t valuesUsed() const { return valuesUsed_; }
    // True once a draw found the script empty; the engine may have swallowed that error.
    bool ranOut() const { return ranOut_; }

    // Outcomes are used one per submitScore, in order; with none left a submit succeeds.
    void scriptSubmitSuccess();
    void scriptSubmitFailure(std::string reason);

    void setMatch(MatchInfo match) { match_ = std::move(match); }

    // Entries such as "launch", "submitScore 1250", "setMusicVolume 0.5".
    const std::vector<std::string>& calls() const { return calls_; }
    int count(std::string_view call) const;
    void clearCalls() { calls_.clear(); }
    // Callbacks queued by submitScore that the next pump() will deliver.
    std::size_t pendingCallbacks() const { return pending_.size(); }
    float musicVolume() const { return musicVolume_; }
    float sfxVolume() const { return sfxVolume_; }
    const std::string& lobbyMusic() const { return lobbyMusic_; }

    void launch() override;
    MatchInfo currentMatch() override;
    // Throws std::runtime_error when the script has no value left.
    float randomValue() override;
    void submitScore(std::string scoreText, std::function<void()> onSuccess,
                     std::function<void(std::string reason)> onFailure) override;
    void endReplay() override;
    void displayResultsWithScore(int32_t score) override;
    void returnToPlatform() override;
    float getMusicVolume() override;
    float getSfxVolume() override;
    void setMusicVolume(float level) override;
    void setSfxVolume(float level) override;
    void setLobbyMusic(std::string fileName) override;
    void pump() override;

  private:
    std::vector<float> stream_;
    std::optional<float> constant_;
    std::size_t next_ = 0;
    std::size_t valuesUsed_ = 0;
    bool ranOut_ = false;
    // nullopt scripts a success, a text a failure with that reason.
    std::deque<std::optional<std::string>> outcomes_;
    MatchInfo match_;
    std::vector<std::string> calls_;
    PendingCallbacks pending_;
    float musicVolume_ = 1.0f;
    float sfxVolume_ = 1.0f;
    std::string lobbyMusic_;
};

}  // namespace engine
