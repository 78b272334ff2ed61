#pragma once
// WindowRecording: one window match as a match record: from the match scene's load it records
// the engine's frame times and input and counts the balls called; finish() stops and adds the
// tallies `replay` checks, read while the match scene still stands.
#include <cstdint>
#include <memory>
#include <string>

#include "record/MatchRecord.h"

namespace engine {
class Engine;
}

namespace game {

class WindowRecording {
  public:
    // Starts recording the engine, whose match scene has just been loaded. `header` names the
    // match: its id, seed, MatchInfo, player and the preferences it found.
    WindowRecording(engine::Engine& engine, MatchRecord header);
    WindowRecording(const WindowRecording&) = delete;
    WindowRecording& operator=(const WindowRecording&) = delete;
    ~WindowRecording();

    // Stops recording and returns the record; `ended`: the match handed back to the platform.
    // The player's counts come from the scene's bot, when one plays.
    MatchRecord finish(bool ended);

  private:
    engine::Engine& engine_;
    MatchRecord record_;
    std::int64_t ballsCalled_ = 0;
    // Shared with the summary's clock, which may outlive this recording by a frame.
    std::shared_ptr<std::string> summaryDate_ = std::make_shared<std::string>();
};

}  // namespace game
