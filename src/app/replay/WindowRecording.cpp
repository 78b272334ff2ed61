/*
 * Gathers a match record while the engine runs. The constructor hooks up three sources: ball
 * events raise a counter, the summary's clock writes its date to a shared string, and the engine
 * fills the input log. finish() detaches the engine, then reads the scores and claim counts from
 * the scene's objects.
 */
#include "app/replay/WindowRecording.h"

#include "app/bots/MatchBot.h"
#include "app/replay/SummaryDate.h"
#include "core/BingoBallsSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "record/ScoreTimeline.h"
#include "scoring/Scoremanager.h"

namespace game {

WindowRecording::WindowRecording(engine::Engine& engine, MatchRecord header)
    : engine_(engine), record_(std::move(header)) {
    record_.input.reserve(60 * 60 * 10, 256);
    if (auto* source = engine.scene().findObjectOfType<BingoBallsSource>())
        source->BingoBallGenerated().subscribe(
            this,
            [this](IBingoBallsSource&, const BingoBallGeneratedEventArgs&) { ++ballsCalled_; });
    SummaryDate::witness(engine.scene(), summaryDate_);
    engine.recordInto(&record_.input);
}

// Covers a recording dropped without finish(): the engine must not keep a pointer into a destroyed
// record.
WindowRecording::~WindowRecording() {
    engine_.recordInto(nullptr);
}

MatchRecord WindowRecording::finish(bool ended) {
    // Detached first, so the frame count taken below is final.
    engine_.recordInto(nullptr);
    const Scoremanager* score = Scoremanager::instance.get();
    const MatchBot* bot = engine_.scene().findObjectOfType<MatchBot>();
    auto& t = record_.tallies;
    // The same tallies as simulate's result.
    t["ended"] = ended ? 1 : 0;
    t["score"] = score ? score->score() : 0;
    t["finalscore"] = score ? score->finalscore : 0;
    t["gamescore"] = score ? score->gamescore : 0;
    t["bingoscore"] = score ? score->bingoscore : 0;
    t["penalties"] = score ? score->penalties : 0;
    t["balls_called"] = ballsCalled_;
    const ScoreTimeline* timeline = engine_.scene().findObjectOfType<ScoreTimeline>();
    // Read from the timeline, so bad claims are counted without a bot as well.
    const int badClaims = timeline ? timeline->count(ScoreTimeline::Kind::BadClaim) : 0;
    t["claims_good"] = bot ? bot->goodClaims() : 0;
    t["claims_bad"] = badClaims;
    // Claims neither good nor bad: 5 claims with 3 good and 1 bad leave 1 void.
    t["claims_void"] = bot ? bot->claims() - bot->goodClaims() - badClaims : 0;
    t["taps"] = bot ? bot->taps() : 0;
    t["wrong_taps"] = bot ? bot->wrongTaps() : 0;
    t["frames"] = static_cast<std::int64_t>(record_.input.frames());
    record_.summaryDate = *summaryDate_;
    // The record is moved out, so finish() is good for one call.
    return std::move(record_);
}

}  // namespace game
