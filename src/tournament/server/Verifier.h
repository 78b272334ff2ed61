#pragma once
// Verifier: the server's judgement of a submitted entry, by the same headless replay as
// `quillmere replay` and `quillmere verify`: the record's match played again from its seed, frame
// times and input. The entry agrees when the replay ends, hands the platform the very score text
// that was submitted, and comes to every one of the record's own tallies.
#include <string>

#include "tournament/server/TournamentStore.h"

namespace tournament {

// Runs in the calling process (the worker runs it in a child of its own).
TournamentStore::Verdict verifySubmission(const std::string& recordText,
                                          const std::string& scoreText);

}  // namespace tournament
