/*
 * Turns each match the window plays into a record. beforeBuild prepares a header in next_, the
 * scene's loaded signal moves it into a WindowRecording, and handedBack or close finishes that and
 * writes it out. With no keeper, or no deal from it, next_ stays empty and the later steps do
 * nothing, so no file is written either.
 */
#include "app/replay/MatchRecorder.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "record/MatchPreferences.h"
#include "record/MatchRecordFile.h"
#include "scenes/PlumoraScene.h"
#include "tournament/local/HouseAds.h"

namespace game {

MatchRecorder::MatchRecorder(engine::Engine& engine, MatchKeeper* keeper, Setup setup)
    : engine_(engine), keeper_(keeper), setup_(std::move(setup)) {
    engine_.scenes().loaded.subscribe(this, [this](const std::string& scene) { loaded(scene); });
}

MatchRecorder::~MatchRecorder() {
    engine_.scenes().loaded.unsubscribe(this);
}

void MatchRecorder::beforeBuild() {
    // A match scene loaded again without handing back was left: its record has no score.
    recording_.reset();
    next_.reset();
    const auto dealt = keeper_ != nullptr ? keeper_->deal() : std::nullopt;
    if (!dealt) return;
    engine_.random().reseed(dealt->seed);
    MatchRecord header;
    header.matchId = dealt->matchId;
    header.seed = dealt->seed;
    header.match = dealt->match;
    header.player = setup_.player;
    header.matchTime_s = setup_.matchTime_s;
    if (dynamic_cast<tournament::HouseAds*>(engine_.services().ads.get()) != nullptr)
        header.ads = MatchRecord::Ads::House;
    // Taken before the scene is built, so the record holds what the match started from and not
    // what it changed.
    header.preferences = MatchPreferences::snapshot(engine_.prefs());
    next_ = std::move(header);
}

void MatchRecorder::loaded(const std::string& scene) {
    if (scene != kPlumoraSceneName || !next_) return;
    recording_ = std::make_unique<WindowRecording>(engine_, std::move(*next_));
    // Moving out of an optional leaves it engaged; without this reset a second load could start a
    // recording from an emptied header.
    next_.reset();
}

void MatchRecorder::handedBack() {
    if (!recording_) return;
    const MatchRecord record = recording_->finish(true);
    recording_.reset();
    write(record, true);
}

void MatchRecorder::close() {
    if (!recording_) return;
    const MatchRecord record = recording_->finish(false);
    // Clearing the recording makes the two endings exclusive: a close after a hand-back finds
    // nothing and writes no second record.
    recording_.reset();
    write(record, false);
}

// The keeper is served first, so a file that cannot be saved does not cost it the record. failed_
// stays set even if a later match saves well.
void MatchRecorder::write(const MatchRecord& record, bool handedBack) {
    if (keeper_ != nullptr) keeper_->keep(MatchRecordFile::write(record), handedBack);
    if (setup_.file.empty()) return;
    try {
        MatchRecordFile::save(record, setup_.file);
    } catch (const MatchRecordError& e) {
        engine::Log::error(e.what());
        failed_ = true;
    }
}

}  // namespace game
