/*
 * Checks the powerups component at its creation, on its first frame and in its feedback calls.
 * Creation takes 21 values from the scripted stream, and the card generator reads on from the same
 * stream, so the number and order of draws must not change. The first frame reads the match's
 * "difficult" parameter and sets the game speed. A test therefore sets the stream before
 * addPowerups and the match before the first step. Pulses and sounds are read back from recording
 * services.
 */
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/BingoCardNumbersGenerator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Image.h"
#include "scoring/powerups.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

namespace game {
namespace {

class PowerupsTest : public EngineTest {
  protected:
    engine::ScriptedPlatform& platform = matchscene::platform(engine);

    using Built = matchscene::Powerups;
    static std::vector<engine::SpriteRef> pictures(int count) {
        return matchscene::pictures(count);
    }
    // The component draws its values during this call, so a stream set afterwards comes too late
    // for it.
    Built addPowerups(std::vector<engine::SpriteRef> backgrounds = pictures(4)) {
        return matchscene::addPowerups(scene(), std::move(backgrounds));
    }
    // The cast is to a reference, so it throws if the engine runs with any other haptics service.
    engine::RecordingHaptics& haptics() {
        return dynamic_cast<engine::RecordingHaptics&>(*engine.services().haptics);
    }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& played : engine.audio().recording()->played())
            out.push_back(played.clip);
        return out;
    }
};

// The values sit on both sides of each boundary: 0.3333 × 3 = 0.9999 gives 0 and 0.3334 × 3 =
// 1.0002 gives 1. 0.99999994 is the largest float below 1 and must still give 2, never 3.
TEST_F(PowerupsTest, CreationDrawsTwentyKindsThenTheBackgroundAndNothingMore) {
    // Kinds are trunc(value × 3); the background is trunc(value × 4) of four pictures.
    const struct {
        float value;
        int kind;
    } kinds[] = {{0.999f, 2},      {0.3333f, 0}, {0.3334f, 1}, {0.0f, 0},
                 {0.99999994f, 2}, {0.6666f, 1}, {0.6667f, 2}};
    std::vector<float> stream;
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) {
        stream.push_back(kinds[i % std::size(kinds)].value);
        expected.push_back(kinds[i % std::size(kinds)].kind);
    }
    stream.push_back(0.6f);  // background 2
    // A spare 22nd value: the count of 21 below shows that creation left it alone.
    stream.push_back(0.0f);  // whatever draws next
    platform.setStream(stream);

    const std::vector<engine::SpriteRef> backgrounds = pictures(4);
    Built b = addPowerups(backgrounds);
    EXPECT_EQ(platform.valuesUsed(), 21u);
    EXPECT_EQ(b.component.PowerupKinds(), expected);
    EXPECT_EQ(b.component.BackgroundIndex(), 2);
    EXPECT_EQ(b.background.sprite, backgrounds[2]);
    EXPECT_EQ(b.timebonus.object().localScale(), (engine::Vec3{0, 0, 0}));
}

// The first 20 values go to the kinds, so the row's value is the one that picks the background.
TEST_F(PowerupsTest, BackgroundIndexCoversEveryPictureAcrossTheStream) {
    const struct {
        const char* name;
        int pictureCount;
        float value;
        int index;  // -1: none chosen
    } rows[] = {
        {"lowest value picks the first", 3, 0.0f, 0},
        {"value just below one picks the last", 3, 0.99999994f, 2},
        {"single picture always", 1, 0.75f, 0},
        {"no pictures still draws but shows nothing", 0, 0.5f, -1},
    };
    for (const auto& row : rows) {
        std::vector<float> stream(20, 0.0f);
        stream.push_back(row.value);
        platform.setStream(stream);
        // Components from earlier rows are still alive and a live one keeps the instance, so it is
        // cleared for each row.
        powerups::instance.reset();
        const std::vector<engine::SpriteRef> backgrounds = pictures(row.pictureCount);
        Built b = addPowerups(backgrounds);
        // The draw happens even with no pictures. Skipping it would shift every later draw, the
        // card's included, by one place.
        EXPECT_EQ(platform.valuesUsed(), 21u) << row.name;
        EXPECT_EQ(b.component.BackgroundIndex(), row.index) << row.name;
        // An index of -1 must not reach backgrounds[].
        if (row.index >= 0) {
            EXPECT_EQ(b.background.sprite, backgrounds[row.index]) << row.name;
        } else {
            EXPECT_EQ(b.background.sprite, nullptr) << row.name;
        }
    }
}

// The two halves of the stream are opposites, so a shift shows up: one draw too few for the
// power-ups would hand the card a 0 in place of a high value.
TEST_F(PowerupsTest, CardDrawsFollowThePowerupDrawsInTheStream) {
    // 21 zeros for the power-ups, then a card on a value just below 1 gives its high numbers.
    std::vector<float> stream(21, 0.0f);
    stream.insert(stream.end(), 25, 0.99999994f);
    platform.setStream(stream);
    Built b = addPowerups();
    const BingoCardNumbers card =
        BingoCardNumbersGenerator(platform).GenerateRandomBingoCardNumbers();
    EXPECT_EQ(b.component.PowerupKinds(), std::vector<int>(20, 0));
    // The first row holds the highest number of each column's range of 15.
    EXPECT_EQ(card[0], (std::array<std::int32_t, 5>{15, 30, 45, 60, 75}));
    // 21 for the power-ups and 25 for the card.
    EXPECT_EQ(platform.valuesUsed(), 46u);
}

// Unlike Scoremanager, a newer component does not take over. When the holder is destroyed the
// instance goes empty and is not passed to the second, which is still alive; the next one created
// takes it.
TEST_F(PowerupsTest, InstanceStaysWithTheFirstLiveComponent) {
    powerups::instance.reset();
    Built first = addPowerups();
    Built second = addPowerups();
    EXPECT_EQ(powerups::instance.get(), &first.component);

    scene().destroy(first.component.object());
    step();
    EXPECT_FALSE(powerups::instance);
    Built third = addPowerups();
    EXPECT_EQ(powerups::instance.get(), &third.component);
    EXPECT_NE(powerups::instance.get(), &second.component);
}

// No frame is stepped, so this is the state before the start step, which may set the speed from
// the match. Creation itself must leave the 1.4 as it was given.
TEST_F(PowerupsTest, SharedStateStartsEmptyAndKeepsTheSceneGameSpeed) {
    powerups* created = nullptr;
    {
        engine::Scene::Batch batch(scene());
        created = &scene().create({.name = "powerups"}).add<powerups>();
        created->TimeScaleinGame = 1.4f;
    }
    const powerups& p = *created;
    EXPECT_EQ(platform.valuesUsed(), 21u);  // created, even with nothing else set
    EXPECT_EQ(p.Stamina, 0.0f);
    EXPECT_FALSE(p.isfreedaub);
    EXPECT_EQ(p.TimeScaleinGame, 1.4f);
}

// One feedback method, called through a member pointer, with the pulses and sounds it must leave
// in the recordings.
struct FeedbackCase {
    const char* name;
    void (powerups::*operation)();
    bool hapticsOn;
    std::vector<std::string> haptics;
    std::vector<std::string> sounds;
};
// ctest lists the case by its name, not a byte dump.
inline void PrintTo(const FeedbackCase& c, std::ostream* os) {
    *os << c.name;
}

class FeedbackTest : public PowerupsTest, public ::testing::WithParamInterface<FeedbackCase> {};

// The haptics switch holds back just the pulse. A mark with haptics off leaves no "pop" pulse but
// still plays "Sounds/pop".
TEST_P(FeedbackTest, FeedbackPlaysItsPulseAndSoundOnlyWhileHapticsAreOn) {
    const FeedbackCase& c = GetParam();
    Built b = addPowerups();
    haptics().setEnabled(c.hapticsOn);
    (b.component.*c.operation)();
    EXPECT_EQ(haptics().played(), c.haptics);
    EXPECT_EQ(sounds(), c.sounds);
    for (const auto& played : engine.audio().recording()->played())
        EXPECT_TRUE(played.oneShot);
}

// The bingo rows expect a pulse at most and no sound; the complete card row expects a sound and no
// pulse.
INSTANTIATE_TEST_SUITE_P(
    Operations, FeedbackTest,
    ::testing::Values(
        FeedbackCase{"mark", &powerups::pophapticplay, true, {"pop"}, {"Sounds/pop"}},
        FeedbackCase{"mark without haptics", &powerups::pophapticplay, false, {}, {"Sounds/pop"}},
        FeedbackCase{"wrong", &powerups::wornghaptic, true, {"wrong"}, {"Sounds/wrong"}},
        FeedbackCase{"wrong without haptics", &powerups::wornghaptic, false, {}, {"Sounds/wrong"}},
        FeedbackCase{"bingo", &powerups::bingovibrate, true, {"bingo"}, {}},
        FeedbackCase{"bingo without haptics", &powerups::bingovibrate, false, {}, {}},
        FeedbackCase{"complete card", &powerups::completeaudios, true, {}, {"Sounds/complete"}}),
    [](const auto& info) { return support::caseName(info.param.name); });

// Routines start at 0 s and 1 s. The stars still show at 2.95 s and are hidden by 3.05 s, so the
// second call neither cancels nor extends the first.
TEST_F(PowerupsTest, EachStarRoutineHidesTheStarsThreeSecondsAfterItsOwnStart) {
    Built b = addPowerups();
    b.component.StarAnimation();
    EXPECT_TRUE(b.stars.activeSelf());
    runFor(1);
    b.component.StarAnimation();
    runFor(1.95);
    EXPECT_TRUE(b.stars.activeSelf());
    runFor(0.1);
    EXPECT_FALSE(b.stars.activeSelf());  // the first routine, while the second still waits

    // Shown again by hand, so that the second routine has something to hide: still on at 3.9 s,
    // off by 4.05 s.
    b.stars.setActive(true);
    runFor(0.85);
    EXPECT_TRUE(b.stars.activeSelf());
    runFor(0.15);
    EXPECT_FALSE(b.stars.activeSelf());  // the second routine, 3 s after its own start
}

TEST_F(PowerupsTest, StarsWaitOnGameTime) {
    Built b = addPowerups();
    // Without this frame the start step would run inside the first runFor and undo the time scale
    // of 0 set below.
    step();  // the start step sets the match's speed
    b.component.StarAnimation();
    engine.clock().setTimeScale(0);
    runFor(5);
    EXPECT_TRUE(b.stars.activeSelf());
    engine.clock().setTimeScale(1);
    // The five frozen seconds count for nothing, so the full three seconds are still to come.
    runFor(3.05);
    EXPECT_FALSE(b.stars.activeSelf());
}

// The "difficult" parameter on the first frame: 0 to 3 pick the speed, anything else keeps it.
TEST_F(PowerupsTest, DifficultySetsTheGameSpeedOnStart) {
    struct Case {
        const char* difficult;  // nullptr: no such key
        float speed;            // TimeScaleinGame and the time scale afterwards
        bool error;
    };
    // An absent key gives 1.0, not the speed already set. Whole numbers outside 0 to 3 keep the
    // 0.5 without a complaint, while text that is not a whole number keeps it and logs an error.
    const Case cases[] = {
        {nullptr, 1.0f, false}, {"0", 1.0f, false},   {"1", 1.2f, false},
        {"2", 1.4f, false},     {"3", 1.7f, false},   {"4", 0.5f, false},
        {"-1", 0.5f, false},    {"fast", 0.5f, true}, {"2.5", 0.5f, true},
    };
    for (const Case& c : cases) {
        engine::MatchInfo match;
        if (c.difficult != nullptr) match.gameParams["difficult"] = c.difficult;
        platform.setMatch(match);
        // Neither the clock nor the field starts at a speed from the table, so a kept value cannot
        // be mistaken for a chosen one.
        engine.clock().setTimeScale(0.5f);
        Built b = addPowerups();
        b.component.TimeScaleinGame = 0.5f;  // a speed an earlier step set, to see it kept
        // Each row must see just the errors of its own start step.
        log.clear();
        step();
        const char* what = c.difficult != nullptr ? c.difficult : "absent";
        EXPECT_FLOAT_EQ(b.component.TimeScaleinGame, c.speed) << what;
        EXPECT_FLOAT_EQ(engine.clock().timeScale(), c.speed) << what;
        EXPECT_EQ(log.hasContaining(engine::LogLevel::Error, "is not a whole number"), c.error)
            << what;
        // The destroy is followed by a frame so that the component is gone before the next row
        // builds its own.
        scene().destroy(b.component.object());
        step();
    }
}

// A record or a platform can hand over any difficulty text: the log shows it short and escaped.
TEST_F(PowerupsTest, ADifficultyOfAnyTextIsLoggedShortAndEscaped) {
    engine::MatchInfo match;
    // An escape byte, a line break, a byte that is not valid UTF-8, and then a million nines to
    // test the length.
    match.gameParams["difficult"] = "\x1b[2J\nfake line\xff" + std::string(1 << 20, '9');
    platform.setMatch(match);
    addPowerups();
    log.clear();
    step();
    // One entry, although the text holds a line break.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    EXPECT_LT(line.size(), 300u);
    // The control bytes appear as visible \x codes, and the cut keeps the start of the text.
    EXPECT_NE(line.find("\"\\x1b[2J\\x0afake line\\xff999"), std::string::npos) << line;
}

}  // namespace
}  // namespace game
