/*
 * Builds a match record while the window runs. The engine writes frames and input straight into
 * record_.input, and an event handler counts the balls; finish() then stops the recording and adds
 * the tallies. Call save() after finish(), or the file lacks those tallies.
 */
#include "app/WindowRecording.h"

#include "app/MatchBot.h"
#include "core/BingoBallsSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "record/MatchRecordFile.h"
#include "scoring/Scoremanager.h"

namespace quill {

WindowRecording::WindowRecording(qm::Engine& engine, std::uint64_t seed, qm::MatchInfo match,
                                 std::string player)
    : engine_(engine) {
    record_.matchId = "local-" + std::to_string(seed);
    record_.seed = seed;
    record_.match = std::move(match);
    record_.player = std::move(player);
    record_.input.reserve(60 * 60 * 10, 256);
    // The handler captures `this`, which is one reason the object cannot be copied. Without a ball
    // source the count stays 0.
    if (auto* source = engine.scene().findObjectOfType<BingoBallsSource>())
        source->BingoBallGenerated().subscribe(
            this,
            [this](IBingoBallsSource&, const BingoBallGeneratedEventArgs&) { ++ballsCalled_; });
    engine.recordInto(&record_.input);
}

// The engine must not keep a pointer to a record that is going away; after finish() this only sets
// null again.
WindowRecording::~WindowRecording() {
    engine_.recordInto(nullptr);
}

std::string WindowRecording::finish(const MatchBot* bot) {
    // Detached first, so the frame count below is final.
    engine_.recordInto(nullptr);
    const Scoremanager* score = Scoremanager::instance.get();
    auto& t = record_.tallies;
    // The same tallies as simulate's result; the game quits exactly when the match hands back.
    t["ended"] = engine_.quitRequested() ? 1 : 0;
    t["score"] = score ? score->score() : 0;
    t["finalscore"] = score ? score->finalscore : 0;
    t["gamescore"] = score ? score->gamescore : 0;
    t["bingoscore"] = score ? score->bingoscore : 0;
    t["penalties"] = score ? score->penalties : 0;
    t["balls_called"] = ballsCalled_;
    t["claims_good"] = bot ? bot->goodClaims() : 0;
    t["claims_bad"] = bot ? bot->badClaims() : 0;
    t["taps"] = bot ? bot->taps() : 0;
    t["wrong_taps"] = bot ? bot->wrongTaps() : 0;
    t["frames"] = static_cast<std::int64_t>(record_.input.frames());
    return MatchRecordFile::write(record_);
}

void WindowRecording::save(const std::filesystem::path& file) const {
    MatchRecordFile::save(record_, file);
}

}  // namespace quill
