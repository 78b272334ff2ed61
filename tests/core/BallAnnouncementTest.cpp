/*
 * Checks the spoken announcement of a drawn ball: whether a clip plays, which one, how loud, and
 * whether it comes before the ball event. Two tests call PlayBingoBallAudio on a generator
 * directly; the other two run a BingoBallsSource for a moment and compare what its subscriber and
 * the recording audio backend saw. A clip has to be registered with assets.addClip before it can
 * play, since an unregistered one leads to a warning instead of a sound.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/BingoBallGenerator.h"
#include "core/BingoBallsSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/Prefs.h"
#include "shell/PlayerOptions.h"
#include "support/MatchScene.h"
#include "support/TempAssets.h"

namespace game {
namespace {

class BallAnnouncementTest : public AssetsEngineTest {
  protected:
    const std::vector<engine::RecordingAudioBackend::Played>& played() {
        return engine.audio().recording()->played();
    }
};

TEST_F(BallAnnouncementTest, WithTheCallersVoiceOffNoClipPlaysAndNothingIsWrong) {
    assets.addClip("AudioFiles/b7");
    BingoBallGenerator generator(scene());
    PlayerOptions::set(engine, PlayerOption::CallerVoice, false);
    generator.PlayBingoBallAudio(BingoBall(BingoLetter::B, 7));
    // Silence alone could also come from a missing clip, so the warning count shows that the
    // option is what kept it quiet.
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "Audio clip not found for AudioFiles/b7"), 0);
    // The generator was built before either change of the option, so a clip playing now shows the
    // option is read on each call.
    PlayerOptions::set(engine, PlayerOption::CallerVoice, true);
    generator.PlayBingoBallAudio(BingoBall(BingoLetter::B, 7));
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip, "AudioFiles/b7");
}

TEST_F(BallAnnouncementTest, ClipIsNamedByLowerCaseLetterAndNumberAtTheStoredEffectsVolume) {
    for (const char* clip : {"AudioFiles/g52", "AudioFiles/b7", "AudioFiles/o75"}) {
        assets.addClip(clip);
    }
    const struct {
        std::optional<BingoBall> ball;
        std::optional<float> sfxVolume;  // none: the key is absent
        const char* clip;                // empty: nothing plays
        float volume;
    } rows[] = {
        {BingoBall(BingoLetter::G, 52), std::nullopt, "AudioFiles/g52", 1.0f},
        {BingoBall(BingoLetter::B, 7), 0.25f, "AudioFiles/b7", 0.25f},
        {BingoBall(BingoLetter::O, 75), 0.0f, "AudioFiles/o75", 0.0f},
        {std::nullopt, 1.0f, "", 0},
    };
    BingoBallGenerator generator(scene());
    for (const auto& row : rows) {
        // Plays of earlier rows stay recorded, so without this the size check for 1 would fail
        // from the second row on.
        engine.audio().recording()->clear();
        if (row.sfxVolume) {
            engine.prefs().setFloat("sfx_volume", *row.sfxVolume);
        } else {
            // With no stored value the clip is expected at 1.0, while a stored 0 must stay 0 and
            // still count as a play.
            engine.prefs().deleteKey("sfx_volume");
        }
        generator.PlayBingoBallAudio(row.ball);
        // The row without a ball; the one warning it leaves is counted after the loop.
        if (*row.clip == '\0') {
            EXPECT_TRUE(played().empty());
            continue;
        }
        ASSERT_EQ(played().size(), 1u) << row.clip;
        EXPECT_EQ(played()[0].clip, row.clip);
        EXPECT_FLOAT_EQ(played()[0].volume, row.volume);
        EXPECT_TRUE(played()[0].oneShot);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "BingoBall is null."), 1);
    EXPECT_NE(scene().find("BingoBallAudio"), nullptr);
}

TEST_F(BallAnnouncementTest, AnnouncementSoundsBeforeTheBallReachesListeners) {
    assets.addClip("AudioFiles/b1");
    BingoBallsSource& source = matchscene::addBallsSource(scene());
    std::vector<std::size_t> playedWhenHeard;
    source.BingoBallGenerated().subscribe(
        this, [&](IBingoBallsSource&, const BingoBallGeneratedEventArgs&) {
            // Notes how many clips had played when the event arrived: 1 means the sound came
            // first, 0 would mean the event did.
            playedWhenHeard.push_back(played().size());
        });
    source.Begin(3.0f);
    runFor(0.2);
    ASSERT_EQ(playedWhenHeard, std::vector<std::size_t>{1});
    // Relies on the first draw being B1, the only clip registered here.
    EXPECT_EQ(played()[0].clip, "AudioFiles/b1");
}

TEST_F(BallAnnouncementTest, MissingClipOnlyWarnsAndTheBallIsStillCalled) {
    BingoBallsSource& source = matchscene::addBallsSource(scene());
    std::vector<int> called;
    source.BingoBallGenerated().subscribe(
        this, [&](IBingoBallsSource&, const BingoBallGeneratedEventArgs& e) {
            called.push_back(e.Ball().Number());
        });
    source.Begin(3.0f);
    // Long enough for the first ball and far short of the second, which is due 3 seconds later.
    runFor(0.2);
    EXPECT_EQ(called, std::vector<int>{1});
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "Audio clip not found for AudioFiles/b1"));
    EXPECT_TRUE(played().empty());
}

}  // namespace
}  // namespace game
