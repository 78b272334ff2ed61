/*
 * Passes the declared keys through one filter that keeps those whose merge is not Replace.
 */
#include "shell/PreferenceKeys.h"

namespace game {

engine::PrefsMerges PreferenceKeys::merges() {
    engine::PrefsMerges out;
    auto add = [&out](const auto& key) {
        if (key.merge != Merge::Replace) out.emplace(key.name, key.merge);
    };
    // A key added to the header needs a line here too: a Count or Best key left out never reaches
    // the result.
    add(music_volume);
    add(sfx_volume);
    add(haptic);
    add(reduced_motion);
    add(high_contrast);
    add(caller_voice);
    add(Timeslaunched);
    add(gameplayed);
    add(ClickCount);
    add(rewardcue);
    add(rewardtable);
    add(rewardframe);
    add(giftfill);
    add(BestScoreToday);
    add(BestScoreAllTime);
    add(LastSavedDate);
    return out;
}

}  // namespace game
