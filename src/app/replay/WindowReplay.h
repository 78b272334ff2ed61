#pragma once
// A match record shown in the window at real speed: the match built as the window builds it
// (the local platform on the record's seed and MatchInfo), fed the record's frame times and
// input. Preferences stay in memory, so a replay never changes the player's.
#include <iosfwd>

namespace game {

struct MatchRecord;

// Returns the process exit code: 0, or 1 when no window could be opened (or its module loaded).
int replayInWindow(const MatchRecord& record, std::ostream& err);

}  // namespace game
