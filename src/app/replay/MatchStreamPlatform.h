#pragma once
// The platform a headless run's match stream comes from: the local platform begun with a seed,
// or a scripted one whose values are a list or are read from a stream file one by one as the
// match asks (so a huge or endless file costs only the values used). Wrapped in a
// CountingPlatform, which counts the values and remembers the first draw that failed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/replay/CountingPlatform.h"
#include "app/replay/StreamFile.h"
#include "platform/services/MatchInfo.h"
#include "platform/services/ScriptedPlatform.h"

namespace engine {
class Engine;
}

namespace game {

struct MatchStream {
    std::optional<std::uint64_t> seed;     // set: the local platform begun with this seed
    std::vector<float> values;             // else, without a reader: exactly these, in order
    std::shared_ptr<StreamReader> reader;  // set: the values it reads, in order
};

struct HeadlessSettings {
    // Set: the stored preferences live in this file (and the seeded platform's ledger beside
    // it), so matches played one after another share them. Otherwise both are in memory.
    std::optional<std::filesystem::path> prefsFile;
    // The seeded platform fails this many submissions first.
    int submitFailures = 0;
    // Runs on the engine just before the match scene is built (a replay puts back the stored
    // preferences its match found).
    std::function<void(engine::Engine&)> beforeBuild;
    // The window's house ads (a card over the game) instead of ads that complete at once.
    bool houseAds = false;
    // The match clock's starting time.
    float matchTime_s = 120;
    // Set: the match's platform, already dealt its match (a platform server's adapter); the
    // stream's seed then sets only the engine's cosmetic randomness.
    std::shared_ptr<engine::MatchPlatform> platform;
};

// A scripted platform whose stream is read as it is used. A bad line fails the draw that
// reached it and is kept, so the caller can report the file's fault rather than a short stream.
class StreamReaderPlatform : public engine::ScriptedPlatform {
  public:
    explicit StreamReaderPlatform(std::shared_ptr<StreamReader> reader)
        : reader_(std::move(reader)) {}

    float randomValue() override;
    const std::optional<StreamFileError>& error() const { return error_; }

  private:
    std::shared_ptr<StreamReader> reader_;
    std::optional<StreamFileError> error_;
};

std::unique_ptr<CountingPlatform> makeMatchPlatform(const MatchStream& stream,
                                                    engine::MatchInfo info,
                                                    const HeadlessSettings& settings = {});

}  // namespace game
