#include "record/MatchPreferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/prefs/Prefs.h"

namespace game {
namespace {

using Type = MatchPreferences::Type;

// A distinct stored value for each key, of the key's own type.
void storeEveryKey(engine::Prefs& prefs) {
    int n = 0;
    for (const MatchPreferences::Key& key : MatchPreferences::keys()) {
        ++n;
        switch (key.type) {
            case Type::Int:
                prefs.setInt(key.name, 1000 + n);
                break;
            case Type::Float:
                prefs.setFloat(key.name, 0.5f + n);
                break;
            case Type::Text:
                prefs.setString(key.name, "text " + std::to_string(n));
                break;
        }
    }
}

TEST(MatchPreferences, ASnapshotLoadedIntoFreshPreferencesReadsTheSame) {
    engine::Prefs played = engine::Prefs::inMemory();
    storeEveryKey(played);
    played.setFloat("giftfill", std::numeric_limits<float>::quiet_NaN());
    played.setInt("Timeslaunched", 9);  // the menu's, not the match's
    const auto snapshot = MatchPreferences::snapshot(played);
    EXPECT_EQ(snapshot.size(), MatchPreferences::keys().size());
    EXPECT_EQ(snapshot.count("Timeslaunched"), 0u);

    engine::Prefs replayed = engine::Prefs::inMemory();
    MatchPreferences::load(snapshot, replayed);
    for (const MatchPreferences::Key& key : MatchPreferences::keys()) {
        EXPECT_TRUE(replayed.hasKey(key.name)) << key.name;
        EXPECT_EQ(replayed.getInt(key.name, -7), played.getInt(key.name, -7)) << key.name;
        EXPECT_EQ(replayed.getString(key.name, "-"), played.getString(key.name, "-")) << key.name;
        if (key.type == Type::Float && key.name != std::string("giftfill")) {
            EXPECT_EQ(replayed.getFloat(key.name, -7), played.getFloat(key.name, -7)) << key.name;
        }
    }
    EXPECT_TRUE(std::isnan(replayed.getFloat("giftfill", 0)));
    EXPECT_EQ(MatchPreferences::snapshot(replayed), snapshot);
}

// What reads as absent is left out, so a replay reads the same default: a key never stored, and
// one stored with another type than the match reads.
TEST(MatchPreferences, AbsentAndWronglyTypedKeysAreLeftOut) {
    engine::Prefs prefs = engine::Prefs::inMemory();
    prefs.setString("gameplayed", "3");
    prefs.setInt("LastSavedDate", 20261223);
    prefs.setInt("giftfill", 1);
    prefs.setInt("BestScoreToday", 0);  // stored, even if it is the default
    const auto snapshot = MatchPreferences::snapshot(prefs);
    ASSERT_EQ(snapshot.size(), 1u);
    EXPECT_EQ(snapshot.at("BestScoreToday"), StoredPreference{0});
    EXPECT_TRUE(MatchPreferences::snapshot(engine::Prefs::inMemory()).empty());
}

}  // namespace
}  // namespace game
