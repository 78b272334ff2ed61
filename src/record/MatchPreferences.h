#pragma once
// MatchPreferences: the stored preferences a match reads, taken from the store as the match
// begins and put into a replay's store before the replay begins, so the replay finds what the
// match found. "gameplayed" opens the tutorial on a device's first match; the bests, their date,
// the gift's fill and the ad click count decide what the summary shows and what an ad does; the
// levels and haptics what is heard and felt.
#include <map>
#include <span>
#include <string>

#include "record/MatchRecord.h"

namespace engine {
class Prefs;
}

namespace game {

class MatchPreferences {
  public:
    enum class Type { Int, Float, Text };
    struct Key {
        const char* name;
        Type type;
    };
    // Every key the match scene and its components read.
    static std::span<const Key> keys();

    // The keys present in `prefs` with their type; one absent (or stored with another type, which
    // reads as absent) is left out.
    static std::map<std::string, StoredPreference> snapshot(const engine::Prefs& prefs);
    // Writes every snapshot value into `prefs` (in memory until flushed).
    static void load(const std::map<std::string, StoredPreference>& snapshot, engine::Prefs& prefs);
};

}  // namespace game
