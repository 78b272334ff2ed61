#pragma once
// CountingPlatform: passes every call through to the platform it wraps and counts the stream
// values the game took. It also remembers a draw that failed (a scripted stream running out),
// since the engine logs and swallows errors thrown inside the game's hooks, and every score
// submission with the outcome the platform gave it.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/MatchPlatform.h"

namespace game {

class CountingPlatform : public engine::MatchPlatform {
  public:
    // Shared: a host may keep the platform beyond the match (to send what the match made).
    explicit CountingPlatform(std::shared_ptr<engine::MatchPlatform> inner)
        : inner_(std::move(inner)) {}

    engine::MatchPlatform& inner() { return *inner_; }
    std::size_t valuesUsed() const { return valuesUsed_; }
    // The message of the first draw that failed, if any did.
    const std::optional<std::string>& failure() const { return failure_; }

    void launch() override { inner_->launch(); }
    engine::MatchInfo currentMatch() override { return inner_->currentMatch(); }
    float randomValue() override;
    struct Submission {
        std::string scoreText;
        std::string outcome;  // "pending", "accepted" or "failed: <reason>"
    };
    // In the order they were made.
    const std::vector<Submission>& submissions() const { return submissions_; }

    void submitScore(std::string scoreText, std::function<void()> onSuccess,
                     std::function<void(std::string reason)> onFailure) override;
    void endReplay() override { inner_->endReplay(); }
    void displayResultsWithScore(int32_t score) override { inner_->displayResultsWithScore(score); }
    void returnToPlatform() override { inner_->returnToPlatform(); }
    float getMusicVolume() override { return inner_->getMusicVolume(); }
    float getSfxVolume() override { return inner_->getSfxVolume(); }
    void setMusicVolume(float level) override { inner_->setMusicVolume(level); }
    void setSfxVolume(float level) override { inner_->setSfxVolume(level); }
    void setLobbyMusic(std::string fileName) override {
        inner_->setLobbyMusic(std::move(fileName));
    }
    void pump() override { inner_->pump(); }

  private:
    std::shared_ptr<engine::MatchPlatform> inner_;
    std::size_t valuesUsed_ = 0;
    std::optional<std::string> failure_;
    std::vector<Submission> submissions_;
};

}  // namespace game
