#pragma once
// Every key of the stored preferences, with its type and its default on read. Keys are
// case-sensitive. `flushed` says whether its writer saves the store right after writing it; the
// others reach the disk at the next flush or when the game quits (the bests are flushed too, since
// a phone may kill a game in the background before it quits). `merge` says what a save does when
// another process (a second window, `simulate --prefs`) stored the key meanwhile: a count adds
// this run's increments to the stored one, a best keeps the larger, and any other value is the
// last writer's.
#include "platform/prefs/PrefsMerge.h"

namespace game {

template <class T>
struct PreferenceKey {
    const char* name;
    T fallback;
    bool flushed;
    engine::PrefsMerge merge = engine::PrefsMerge::Replace;
};

struct PreferenceKeys {
    using Merge = engine::PrefsMerge;

    static constexpr PreferenceKey<float> music_volume{"music_volume", 1.0f, true};
    static constexpr PreferenceKey<float> sfx_volume{"sfx_volume", 1.0f, true};
    static constexpr PreferenceKey<int> haptic{"haptic", 1, true};  // 1 on, 0 off
    // The comfort options of both settings panels (PlayerOptions), 1 on, 0 off.
    static constexpr PreferenceKey<int> reduced_motion{"reduced_motion", 0, true};
    static constexpr PreferenceKey<int> high_contrast{"high_contrast", 0, true};
    static constexpr PreferenceKey<int> caller_voice{"caller_voice", 1, true};
    static constexpr PreferenceKey<int> Timeslaunched{"Timeslaunched", 0, false, Merge::Count};
    static constexpr PreferenceKey<int> gameplayed{"gameplayed", 0, true, Merge::Count};
    static constexpr PreferenceKey<int> ClickCount{"ClickCount", 0, true, Merge::Count};
    static constexpr PreferenceKey<int> rewardcue{"rewardcue", 0, true, Merge::Count};
    static constexpr PreferenceKey<int> rewardtable{"rewardtable", 0, true, Merge::Count};
    static constexpr PreferenceKey<int> rewardframe{"rewardframe", 0, true, Merge::Count};
    static constexpr PreferenceKey<float> giftfill{"giftfill", 0.0f, true};
    // Today's best goes back to 0 on a new day: a best's reset lands when nobody else stored a
    // best since this run read it.
    static constexpr PreferenceKey<int> BestScoreToday{"BestScoreToday", 0, true, Merge::Best};
    static constexpr PreferenceKey<int> BestScoreAllTime{"BestScoreAllTime", 0, true, Merge::Best};
    // A local date and time as text; absent, it reads as the earliest representable date.
    static constexpr PreferenceKey<const char*> LastSavedDate{"LastSavedDate",
                                                              "0001-01-01T00:00:00", true};

    // The merge of every key that is not simply replaced, for the store to apply.
    static engine::PrefsMerges merges();
};

}  // namespace game
