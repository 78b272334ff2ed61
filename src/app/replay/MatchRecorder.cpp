#include "app/replay/MatchRecorder.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "record/MatchPreferences.h"
#include "record/MatchRecordFile.h"
#include "scenes/PlumoraScene.h"
#include "tournament/local/HouseAds.h"
#include "tournament/local/LocalPlatform.h"

namespace game {

MatchRecorder::MatchRecorder(engine::Engine& engine, tournament::LocalPlatform* platform,
                             Setup setup)
    : engine_(engine), platform_(platform), setup_(std::move(setup)) {
    engine_.scenes().loaded.subscribe(this, [this](const std::string& scene) { loaded(scene); });
}

MatchRecorder::~MatchRecorder() {
    engine_.scenes().loaded.unsubscribe(this);
}

void MatchRecorder::beforeBuild() {
    // A match scene loaded again without handing back was left: its record has no score.
    recording_.reset();
    next_.reset();
    if (platform_ == nullptr) return;
    const tournament::DealtMatch& dealt = platform_->dealtMatch();
    engine_.random().reseed(dealt.seed);
    MatchRecord header;
    header.matchId = dealt.id;
    header.seed = dealt.seed;
    header.match = platform_->currentMatch();
    header.player = setup_.player;
    header.matchTime_s = setup_.matchTime_s;
    if (dynamic_cast<tournament::HouseAds*>(engine_.services().ads.get()) != nullptr)
        header.ads = MatchRecord::Ads::House;
    header.preferences = MatchPreferences::snapshot(engine_.prefs());
    next_ = std::move(header);
    submissionsBefore_ = platform_->ledger().size();
}

void MatchRecorder::loaded(const std::string& scene) {
    if (scene != kPlumoraSceneName || !next_) return;
    recording_ = std::make_unique<WindowRecording>(engine_, std::move(*next_));
    next_.reset();
}

void MatchRecorder::handedBack() {
    if (!recording_) return;
    const MatchRecord record = recording_->finish(true);
    recording_.reset();
    write(record);
}

void MatchRecorder::close() {
    if (!recording_) return;
    const MatchRecord record = recording_->finish(false);
    recording_.reset();
    write(record);
}

void MatchRecorder::write(const MatchRecord& record) {
    // A match left before the summary submitted has no row to go beside.
    if (platform_ != nullptr && platform_->ledger().size() > submissionsBefore_)
        platform_->attachRecord(MatchRecordFile::write(record));
    if (setup_.file.empty()) return;
    try {
        MatchRecordFile::save(record, setup_.file);
    } catch (const MatchRecordError& e) {
        engine::Log::error(e.what());
        failed_ = true;
    }
}

}  // namespace game
