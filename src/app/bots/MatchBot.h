#pragma once
// MatchBot: plays a match the way a person would, through the same taps a player makes (clicks
// at the cells' and the bingo button's centres). It marks called numbers on its card after a
// reaction delay, one tap at a time; a sloppy bot sometimes taps a number that was not called;
// every bot claims once the bingo button shows a line, takes every power-up offered (its
// PowerupPlayer), and leaves the summary by its button once the tally has settled. Its choices come
// from its own generator, seeded from the match seed, never from the match stream.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/bots/PowerupPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class BingoCardView;
class CardNumberView;
class GeneratedNumbersManager;

struct BotProfile {
    float reaction_s;      // from a number showing on the board to its tap
    float tapGap_s;        // between two taps
    float wrongTapChance;  // per called ball: also tap a number that was not called
    float claimDelay_s;    // from the bingo picture showing to the press

    static std::optional<BotProfile> named(const std::string& name);  // careful, fast, sloppy
};

class MatchBot : public engine::Component {
  public:
    BotProfile profile{0.8f, 0.3f, 0, 0.6f};

    void seed(std::uint64_t value) { random_.reseed(value); }

    int taps() const { return taps_; }
    int wrongTaps() const { return wrongTaps_; }
    // Presses of the bingo button; each is a good claim, a bad one or none at all (the card
    // took no input by then).
    int claims() const { return claims_; }
    int goodClaims() const { return goodClaims_; }
    int powerupTaps() const { return powerups_.taps(); }

  protected:
    void onUpdate() override;

  private:
    bool resumeFromSettings(double now);
    bool findCard();
    void watchBoard(double now);
    void tapDueCell(double now);
    void claimWhenShown(double now);
    void leaveSummary(double now);
    engine::SceneObject* findSummary();
    const engine::Button* findSummaryButton(const engine::SceneObject& summary);
    void tap(CardNumberView& cell);

    PowerupPlayer powerups_;
    engine::Random random_;
    engine::Ref<BingoCardView> card_;
    engine::Ref<GeneratedNumbersManager> board_;
    std::uint64_t searchedAt_ = UINT64_MAX;  // the scene's changes() at the last fruitless look
    // When each number of the card was first seen called (real seconds; < 0: not yet).
    std::array<double, 76> seen_{};
    std::int32_t lastBall_ = 0;
    double nextTap_ = 0;
    engine::Ref<engine::SceneObject> settingsPanel_, settingsSave_;
    bool settingsLooked_ = false;
    double nextResume_ = 0;
    double wrongTapAt_ = -1;
    double bingoSince_ = -1;
    double summarySince_ = -1;
    engine::Ref<engine::SceneObject> summary_;
    engine::Ref<const engine::Button> summaryButton_;
    long framesSinceSummaryLook_ = 0;
    int taps_ = 0, wrongTaps_ = 0, claims_ = 0, goodClaims_ = 0;
};

}  // namespace game
