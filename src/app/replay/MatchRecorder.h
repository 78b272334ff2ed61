#pragma once
// MatchRecorder: the window records every match it plays, from the lobby or entered directly.
// Just before each match scene is built it reseeds the engine's cosmetic generator with the
// match's seed (as a replay does) and takes the stored preferences the match will find; from the
// scene's load it records; when the match hands back, the record goes to the platform's keeper
// (beside the local ledger's row, or to the platform server with the score), and to `file` when
// one is given (the last match wins). A match still open when the window closes is written as it
// stands, and the keeper is told it was left.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/replay/MatchKeeper.h"
#include "app/replay/WindowRecording.h"
#include "record/MatchRecord.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

class MatchRecorder {
  public:
    struct Setup {
        std::string player;  // "player", or "bot " and the bot's name
        float matchTime_s = 120;
        std::filesystem::path file;  // empty: the ledger only
    };
    // `keeper` (may be null: nothing to record) tells the matches and takes their records.
    MatchRecorder(engine::Engine& engine, MatchKeeper* keeper, Setup setup);
    MatchRecorder(const MatchRecorder&) = delete;
    MatchRecorder& operator=(const MatchRecorder&) = delete;
    ~MatchRecorder();

    // The match scene's hooks.
    void beforeBuild();
    void handedBack();
    // The window's run is over.
    void close();

    // A record could not be written to `file` (the error was logged).
    bool failed() const { return failed_; }

  private:
    void loaded(const std::string& scene);
    void write(const MatchRecord& record, bool handedBack);

    engine::Engine& engine_;
    MatchKeeper* keeper_;
    Setup setup_;
    std::optional<MatchRecord> next_;  // the header of the match being built
    std::unique_ptr<WindowRecording> recording_;
    bool failed_ = false;
};

}  // namespace game
