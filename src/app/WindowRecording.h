#pragma once
// WindowRecording: `quillmere --record FILE` writes the window's match as a match record: it
// records the engine's frame times and input from the match scene's load, counts the balls
// called, and when the window's run is over writes the record with the tallies `replay` checks.
#include <cstdint>
#include <filesystem>
#include <string>

#include "record/MatchRecord.h"

namespace qm {
class Engine;
}

namespace quill {

class MatchBot;

class WindowRecording {
  public:
    // Starts recording the engine, whose match scene has just been loaded.
    WindowRecording(qm::Engine& engine, std::uint64_t seed, qm::MatchInfo match,
                    std::string player);
    WindowRecording(const WindowRecording&) = delete;
    WindowRecording& operator=(const WindowRecording&) = delete;
    ~WindowRecording();

    // Ends the recording and returns the record's text; `bot` (may be null) supplies the
    // player's counts.
    std::string finish(const MatchBot* bot);
    // Writes the finished record; throws MatchRecordError when the file cannot be written.
    void save(const std::filesystem::path& file) const;

  private:
    qm::Engine& engine_;
    MatchRecord record_;
    std::int64_t ballsCalled_ = 0;
};

}  // namespace quill
