#pragma once
// A match scene brought to steady play for frame benchmarks: the tube full, marks on the card,
// the clock running far from its warnings, a power-up button waiting, no ball to be called and
// nobody tapping, so nothing new enters from here on.
#include "app/bots/MatchBot.h"
#include "app/replay/HeadlessMatch.h"
#include "core/BingoBallsSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"

namespace bench {

inline void bringToSteadyPlay(game::HeadlessMatch& match) {
    engine::Engine& engine = match.engine();
    engine::Scene& scene = engine.scene();
    auto& bot = scene.create({.name = "MatchBot"}).add<game::MatchBot>();
    bot.profile = *game::BotProfile::named("fast");
    // Countdown, then six balls and more so the tube is full and the card has marks.
    for (int i = 0; i < 60 * 30; ++i)
        engine.frame(1.0 / 60);
    scene.destroy(bot.object());
    scene.findObjectOfType<game::BingoBallsSource>()->Stop();
    // A clock that keeps running through every iteration without reaching its warnings.
    game::timereffect::instance->timeRemaining = 1e5f;
    // Moves, pops and pop-ups in flight settle; a power-up the bot had open runs out.
    for (int i = 0; i < 60 * 12; ++i)
        engine.frame(1.0 / 60);
    // The meter pays out once more: its button waits, pulsing, through every iteration.
    game::powerups::instance->SetStamina(1);
    for (int i = 0; i < 60; ++i)
        engine.frame(1.0 / 60);
}

}  // namespace bench
