/*
 * Copies a fixed list of preferences out of a store into a typed map, and writes such a map into a
 * store. On the way out, the type in a key's kKeys row picks the getter; on the way in, the
 * alternative held by the variant picks the setter, so load() needs no table.
 */
#include "record/MatchPreferences.h"

#include <array>
#include <cstring>

#include "platform/prefs/Prefs.h"
#include "shell/PreferenceKeys.h"

namespace game {
namespace {

using K = PreferenceKeys;
using Type = MatchPreferences::Type;

// "Timeslaunched" is the menu's: no match reads it.
constexpr std::array<MatchPreferences::Key, 12> kKeys{{
    {K::gameplayed.name, Type::Int},
    {K::BestScoreToday.name, Type::Int},
    {K::BestScoreAllTime.name, Type::Int},
    {K::LastSavedDate.name, Type::Text},
    {K::giftfill.name, Type::Float},
    {K::ClickCount.name, Type::Int},
    {K::rewardcue.name, Type::Int},
    {K::rewardtable.name, Type::Int},
    {K::rewardframe.name, Type::Int},
    {K::music_volume.name, Type::Float},
    {K::sfx_volume.name, Type::Float},
    {K::haptic.name, Type::Int},
}};

}  // namespace

bool StoredPreference::operator==(const StoredPreference& other) const {
    // The same alternative must be held on both sides: the int 1 differs from the float 1. It also
    // makes the std::get on the other value below unable to throw. Comparing bytes keeps 0.0 and
    // -0.0 apart.
    if (value.index() != other.value.index()) return false;
    if (const auto* f = std::get_if<float>(&value))
        return std::memcmp(f, &std::get<float>(other.value), sizeof(float)) == 0;
    return value == other.value;
}

std::span<const MatchPreferences::Key> MatchPreferences::keys() {
    return kKeys;
}

std::map<std::string, StoredPreference> MatchPreferences::snapshot(const engine::Prefs& prefs) {
    std::map<std::string, StoredPreference> out;
    for (const Key& key : kKeys) {
        if (!prefs.hasKey(key.name)) continue;
        // A value of another type reads as the default, whatever the default: two different
        // defaults tell it from a stored value.
        switch (key.type) {
            case Type::Int:
                // A stored 0 reads as 0 both times and is kept; a text under this key reads as 0
                // and then 1 and is left out. One read alone could not tell the two apart.
                if (prefs.getInt(key.name, 0) == prefs.getInt(key.name, 1))
                    out[key.name] = {prefs.getInt(key.name, 0)};
                break;
            case Type::Float: {
                const float a = prefs.getFloat(key.name, 0), b = prefs.getFloat(key.name, 1);
                // Compared by bytes because a stored NaN is unequal to itself under ==, and would
                // be dropped.
                if (std::memcmp(&a, &b, sizeof a) == 0) out[key.name] = {a};
                break;
            }
            case Type::Text:
                if (prefs.getString(key.name, "") == prefs.getString(key.name, "x"))
                    out[key.name] = {prefs.getString(key.name, "")};
                break;
        }
    }
    return out;
}

void MatchPreferences::load(const std::map<std::string, StoredPreference>& snapshot,
                            engine::Prefs& prefs) {
    // Only adds or overwrites: a key the snapshot lacks stays in `prefs` as it was.
    for (const auto& [key, stored] : snapshot) {
        if (const auto* i = std::get_if<std::int32_t>(&stored.value)) {
            prefs.setInt(key, *i);
        } else if (const auto* f = std::get_if<float>(&stored.value)) {
            prefs.setFloat(key, *f);
        } else {
            prefs.setString(key, std::get<std::string>(stored.value));
        }
    }
}

}  // namespace game
