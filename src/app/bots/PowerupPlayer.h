#pragma once
// PowerupPlayer: the bots' hand for everything beyond marking and claiming. It closes the
// first match's tutorial, takes every power-up offered (after the bot's reaction time), spends a
// free daub on the cell that completes the most lines and picks the offered ball that does. It
// plays through taps, like the rest of the bot. While a free daub or a ball pick is open (or the
// tutorial shows) it says the bot is busy, so no ordinary tap lands meanwhile.
#include <cstdint>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

class BingoCardView;
class CardNumberView;

class PowerupPlayer {
  public:
    explicit PowerupPlayer(float reaction_s = 0.8f) : reaction_s_(reaction_s) {}
    void setReaction(float reaction_s) { reaction_s_ = reaction_s; }

    // One frame; `card` may still be null. Returns whether the bot must leave the card alone.
    bool update(engine::Engine& engine, engine::Scene& scene, BingoCardView* card, double now);

    int taps() const { return taps_; }

    // How much marking this cell helps: lines it completes first, then how full its lines are.
    static int CellValue(const BingoCardView& card, const CardNumberView& cell);

  private:
    bool due(double& since, double now) const;
    void click(engine::Engine& engine, const engine::Scene& scene, const char* name);

    float reaction_s_;
    double tutorialSince_ = -1, buttonSince_ = -1, freeDaubSince_ = -1, pickSince_ = -1;
    int taps_ = 0;
};

}  // namespace game
