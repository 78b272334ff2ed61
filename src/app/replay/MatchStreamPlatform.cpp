/*
 * Chooses and prepares the platform that supplies a headless match's stream values. The first
 * source present wins: a ready platform in the settings, then a seed, a reader, and last the plain
 * list, which may be empty. Whichever it is comes back inside a CountingPlatform.
 */
#include "app/replay/MatchStreamPlatform.h"

#include <stdexcept>

#include "record/SeedCommitment.h"
#include "tournament/local/LocalPlatform.h"

namespace game {

float StreamReaderPlatform::randomValue() {
    std::optional<float> value;
    try {
        value = reader_->next();
    } catch (const StreamFileError& e) {
        // Keeps the first bad line as a typed error, then rethrows so the draw still fails.
        // Running out of values throws below without setting error_, which lets a caller tell a
        // faulty file from a short one.
        if (!error_) error_ = e;
        throw;
    }
    if (!value) throw std::runtime_error("the stream file has no more values");
    return *value;
}

std::unique_ptr<CountingPlatform> makeMatchPlatform(const MatchStream& stream,
                                                    engine::MatchInfo info,
                                                    const HeadlessSettings& settings) {
    std::unique_ptr<engine::MatchPlatform> inner;
    // This platform already has its match, so info and the ledger and failure settings are not
    // applied to it.
    if (settings.platform) return std::make_unique<CountingPlatform>(settings.platform);
    if (stream.seed) {
        auto local = std::make_unique<tournament::LocalPlatform>();
        local->setMatch(std::move(info));
        if (settings.prefsFile)
            local->useLedger(
                tournament::Ledger::open(tournament::Ledger::locationFor(*settings.prefsFile)));
        local->failNextSubmissions(settings.submitFailures);
        // A run of its own: what earlier runs left on this ledger is settled first.
        if (settings.prefsFile) local->settleEarlierRuns();
        // Dealt as the window deals a match: its row and its record carry the same commitment.
        local->setSeedCommitter(SeedCommitment::of);
        // Comes last: the match info, ledger and committer are all in place when the match is
        // dealt.
        local->beginMatch(*stream.seed);
        inner = std::move(local);
    } else if (stream.reader) {
        auto read = std::make_unique<StreamReaderPlatform>(stream.reader);
        read->setMatch(std::move(info));
        inner = std::move(read);
    } else {
        auto scripted = std::make_unique<engine::ScriptedPlatform>();
        scripted->setMatch(std::move(info));
        scripted->setStream(stream.values);
        inner = std::move(scripted);
    }
    return std::make_unique<CountingPlatform>(std::move(inner));
}

}  // namespace game
