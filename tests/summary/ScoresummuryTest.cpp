/*
 * Shows the end-of-match summary over a prepared score and follows it from the first row to the
 * return to the platform. A test usually sets stored values and scripted refusals, builds the
 * scene, sets the tallies, shows the summary and runs time forward to a named moment. The score is
 * submitted and retried while the rows count up, and leaving depends on both the player and the
 * outcome of that submission. Bests, the saved date and the ad count are kept in the preferences,
 * and platform calls are checked from a recorded list.
 */
#include "summary/Scoresummury.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <ostream>

#include <algorithm>
#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Haptics.h"
#include "platform/time/Clock.h"
#include "scoring/timereffect.h"
#include "support/CaseName.h"
#include "support/SummaryScene.h"

namespace game {
namespace {

using engine::LogLevel;

template <class T>
std::string byName(const ::testing::TestParamInfo<T>& info) {
    // Works for a parameter type that has a name member, so the tally cases and the date cases
    // share it.
    return support::caseName(info.param.name);
}

// The three tallies of a match and what the summary must make of them. The final text is their
// sum, for example 1200 + 850 - 100 = 1950, since penalties are already negative.
struct TallyCase {
    const char* name;
    int marks, bingos, penalties;
    const char* finalText;
    bool penaltyColour;
};
void PrintTo(const TallyCase& c, std::ostream* os) {
    *os << c.name;
}

class SummaryTallyTest : public SummaryTest, public ::testing::WithParamInterface<TallyCase> {};

TEST_P(SummaryTallyTest, RowsCountToTheTalliesAndTheFinalScoreIsWhatIsSubmitted) {
    const TallyCase& c = GetParam();
    build();
    tallies(c.marks, c.bingos, c.penalties);
    show();
    runFor(kTally_s);
    EXPECT_EQ(text(summary->trickscoretext), std::to_string(c.marks));
    EXPECT_EQ(text(summary->timescoretext), std::to_string(c.bingos));
    EXPECT_EQ(text(summary->penaltiestext), std::to_string(c.penalties));
    EXPECT_EQ(text(summary->finalscoretext), c.finalText);
    // A penalty row of zero keeps the ordinary text colour.
    const engine::Color expected =
        c.penaltyColour ? summary->penaltiestextcolor : summary->textcolor;
    EXPECT_EQ(summary->penaltiestext->color, expected);
    // The same text is expected on the label, in the submission and in the log, so the player and
    // the platform see one number.
    EXPECT_EQ(platform().count(std::string("submitScore ") + c.finalText), 1);
    EXPECT_EQ(platform().count("endReplay"), 1);
    EXPECT_TRUE(log.has(LogLevel::Info, std::string("Final Score: ") + c.finalText));
    EXPECT_TRUE(log.has(LogLevel::Info, "Score Completes"));
}

INSTANTIATE_TEST_SUITE_P(Tallies, SummaryTallyTest,
                         ::testing::Values(TallyCase{"WithPenalties", 1200, 850, -100, "1950",
                                                     true},
                                           TallyCase{"NoPenalties", 700, 300, 0, "1000", false},
                                           TallyCase{"NothingScored", 0, 0, 0, "0", false}),
                         byName<TallyCase>);

TEST_F(SummaryTest, RowsComeInOneAfterAnotherWhileTheFirstIsCounting) {
    build();
    tallies(1200, 850, -100);
    show();
    // This moment lies between the first row's appearance and the second's. A change to the row
    // timing would have to move it.
    runFor(0.6);  // the panel is in, the first row is rising
    EXPECT_GT(summary->trickshotscoreimage->color.a, 0);
    EXPECT_EQ(summary->timebonusimage->color.a, 0);
    EXPECT_EQ(summary->finalscoretext->color.a, 0);
    runFor(1.0);
    EXPECT_EQ(text(summary->trickscoretext), "1200");
    // At 1.6 s the first row has finished counting but the tally has not, so the button is still
    // scaled to nothing.
    EXPECT_FALSE(summary->passed4);
    EXPECT_EQ(summary->submitbutton->object().localScale().x, 0);
}

TEST_F(SummaryTest, PulsesAndTicksGoWithEveryCount) {
    build();
    tallies(1200, 850, -100);
    show();
    runFor(kButton_s);
    auto& haptics = dynamic_cast<engine::RecordingHaptics&>(*engine.services().haptics);
    // Four rows, two bests and the end of the tally.
    EXPECT_EQ(std::count(haptics.played().begin(), haptics.played().end(), "score"), 7);
    int ticks = 0;
    for (const auto& played : engine.audio().recording()->played())
        ticks += played.clip == "Sounds/pop" ? 1 : 0;
    // That is two fewer than the pulses, because the final score row and the end of the tally
    // pulse without this sound.
    EXPECT_EQ(ticks, 5);  // rows 1 to 3 and the two bests
}

TEST_F(SummaryTest, AScoreEqualToTodaysBestIsNoNewBest) {
    // The preferences are filled before the summary starts, because that is when it reads them.
    prefs().setInt("BestScoreToday", 1950);
    prefs().setInt("BestScoreAllTime", 5000);
    // The fixture's clock stands at 18:30 on the same day, so today's best is kept. An equal score
    // is no new best, and the stored time stays at 09:00.
    prefs().setString("LastSavedDate", "2026-12-23T09:00:00");
    build();
    tallies(1200, 850, -100);
    show();
    runFor(kTally_s);
    EXPECT_EQ(text(summary->besttodaytext), "1950");
    EXPECT_EQ(text(summary->bestalltimettext), "5000");
    EXPECT_FALSE(summary->newtoday->activeSelf());
    EXPECT_FALSE(summary->newalltime->activeSelf());
    EXPECT_EQ(prefs().getString("LastSavedDate", ""), "2026-12-23T09:00:00");
    // What the labels show, for a test that reads only the log (the browser's).
    EXPECT_EQ(log.count(LogLevel::Info, "Best today 1950, best ever 5000"), 1);
}

TEST_F(SummaryTest, TheFirstMatchOfANewDayStartsTodaysBestAfresh) {
    prefs().setInt("BestScoreToday", 3000);
    prefs().setInt("BestScoreAllTime", 4000);
    // Only 21 hours and 15 minutes before the fixture's time, but on the previous date: the check
    // compares calendar days, not elapsed time.
    prefs().setString("LastSavedDate", "2026-12-22T21:15:00");
    build();
    tallies(500, 0, 0);
    show();
    // One frame runs the start, which resets today's best and stores the new date before any row
    // has counted.
    step();  // its start: a new day
    EXPECT_EQ(summary->bestScoreToday, 0);
    EXPECT_EQ(prefs().getInt("BestScoreToday", -1), 0);
    EXPECT_EQ(prefs().getString("LastSavedDate", ""), "2026-12-23T18:30:00");
    runFor(kTally_s);
    EXPECT_EQ(prefs().getInt("BestScoreToday", -1), 500);
    EXPECT_TRUE(summary->newtoday->activeSelf());
    EXPECT_EQ(text(summary->besttodaytext), "500");
    // 500 beats the fresh 0 of today but not the 4000 of all time, so the two bests are judged
    // separately.
    EXPECT_FALSE(summary->newalltime->activeSelf());
    EXPECT_EQ(text(summary->bestalltimettext), "4000");
    EXPECT_EQ(prefs().getInt("BestScoreAllTime", -1), 4000);
}

TEST_F(SummaryTest, ANewBestOfAllTimeIsStoredAndShown) {
    // No date is stored, so today's best starts from 0 and the 1200 beats both bests at once.
    prefs().setInt("BestScoreAllTime", 1000);
    build();
    tallies(1200, 0, 0);
    show();
    runFor(kTally_s);
    EXPECT_TRUE(summary->newalltime->activeSelf());
    EXPECT_EQ(prefs().getInt("BestScoreAllTime", -1), 1200);
    EXPECT_EQ(text(summary->bestalltimettext), "1200");
    EXPECT_EQ(log.count(LogLevel::Info, "Best today 1200, best ever 1200"), 1);
}

TEST_F(SummaryTest, TwoFailedSubmissionsThenSuccessLeaveTheTallyUndisturbed) {
    // Each scripted failure answers one attempt, in order, so the third attempt succeeds.
    platform().scriptSubmitFailure("offline");
    platform().scriptSubmitFailure("still offline");
    build();
    tallies(1200, 850, -100);
    show();
    runFor(kTally_s);
    EXPECT_EQ(platform().count("submitScore 1950"), 3);
    EXPECT_EQ(platform().count("displayResultsWithScore 1950"), 2);
    EXPECT_EQ(platform().count("endReplay"), 1);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Fail: offline"));
    EXPECT_TRUE(log.has(LogLevel::Warning, "Fail: still offline"));
    EXPECT_TRUE(log.has(LogLevel::Info, "Success"));
    std::vector<std::string> order;
    for (const std::string& call : platform().calls()) {
        // A result of 0 from rfind with start position 0 means the call begins with that prefix,
        // so the score in the recorded text does not matter to the filter.
        if (call.rfind("submitScore", 0) == 0 || call.rfind("display", 0) == 0 ||
            call == "endReplay")
            order.push_back(call);
    }
    // Each refusal is followed by the platform's own results display before the next attempt, and
    // the replay ends only after the accepted one.
    EXPECT_EQ(order, (std::vector<std::string>{"submitScore 1950", "displayResultsWithScore 1950",
                                               "submitScore 1950", "displayResultsWithScore 1950",
                                               "submitScore 1950", "endReplay"}));
    EXPECT_EQ(text(summary->finalscoretext), "1950");
    EXPECT_TRUE(summary->passed4);
}

TEST_F(SummaryTest, NobodyPressingTheButtonReturnsAfterFortyFiveSeconds) {
    build();
    tallies(100, 0, 0);
    show();
    runFor(kButton_s);
    ASSERT_TRUE(summary->submitmask->object().activeSelf());
    // One second short of the wait, so the mask still has some fill left. The next 1.5 s carry it
    // past 45 s.
    runFor(44);
    EXPECT_EQ(platform().count("returnToPlatform"), 0);
    EXPECT_GT(summary->submitmask->fillAmount(), 0);
    runFor(1.5);
    EXPECT_EQ(platform().count("returnToPlatform"), 1);
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(log.has(LogLevel::Info, "Submit Score Now!"));
    // The timeout has already returned, so the press must not return a second time.
    summary->MatchComplete();  // a late press changes nothing
    EXPECT_EQ(platform().count("returnToPlatform"), 1);
}

TEST_F(SummaryTest, APracticeSummaryCountsOneInterstitialOccasion) {
    build(true);
    show();
    // The two checks bracket the moment: no occasion has been counted at 2.3 s, and one has at 3.3
    // s. The longer run after them shows that it is not counted again.
    runFor(2.3);
    EXPECT_EQ(prefs().getInt("ClickCount", 0), 0);  // asked when the final score starts counting
    runFor(1);
    EXPECT_EQ(prefs().getInt("ClickCount", 0), 1);
    runFor(kButton_s);
    EXPECT_EQ(prefs().getInt("ClickCount", 0), 1);
    EXPECT_EQ(ads().count("show Interstitial_Android"), 0);  // the first occasion shows none
}

TEST_F(SummaryTest, APaidEntrySummaryNeverCountsTowardAnAd) {
    // With 2 stored, one more occasion would be the third and would show an ad, so a paid summary
    // that counted by mistake would be caught by both checks.
    prefs().setInt("ClickCount", 2);
    build(false);
    show();
    runFor(kButton_s);
    EXPECT_EQ(prefs().getInt("ClickCount", 0), 2);
    EXPECT_EQ(ads().count("show Interstitial_Android"), 0);
}

TEST_F(SummaryTest, TheThirdPracticeSummaryShowsTheInterstitial) {
    prefs().setInt("ClickCount", 2);
    build(true);
    // The ad depends on this flag, so the practice entry is checked before the summary shows.
    EXPECT_EQ(audiomanager::instance->iscashhh, false);
    show();
    runFor(kButton_s);
    EXPECT_EQ(prefs().getInt("ClickCount", 0), 3);
    EXPECT_EQ(ads().shown(), (std::vector<std::string>{"Interstitial_Android COMPLETED"}));
}

TEST_F(SummaryTest, TheGiftFillMovesOnOnlyFromExactlyOne) {
    // Only the stored 1 becomes 2, while 0 and 2 stay as they are. These values are exact in a
    // float, so equality is a fair test.
    for (const float stored : {1.0f, 0.0f, 2.0f}) {
        SCOPED_TRACE(stored);
        prefs().setFloat("giftfill", stored);
        build();
        show();
        runFor(kButton_s);
        EXPECT_EQ(prefs().getFloat("giftfill", -1), stored == 1 ? 2 : stored);
        // The old summary is removed and a frame is run, so that the next round builds and finds a
        // fresh one in the same scene.
        scene().destroy(*scene().find("ScoreSummary"));
        step();
    }
}

// Mended: the submission used the landed part of the score, so points still flying to the score
// panel were missing from what the platform received.
TEST_F(SummaryTest, PointsStillFlyingWhenTheSummaryShowsAreSubmitted) {
    build();
    // No frame runs between this and show(), so none of the 100 points has landed when the summary
    // appears.
    scores->AddScore(100, *scene().find("Cell")->get<engine::RectTransform>());
    scores->gamescore += 100;
    show();
    runFor(kTally_s);
    EXPECT_EQ(platform().count("submitScore 100"), 1);
    EXPECT_EQ(platform().count("submitScore 0"), 0);
    EXPECT_EQ(text(summary->finalscoretext), "100");
}

// Mended: a retry sent whatever the score read at that moment; the text is fixed at the first.
TEST_F(SummaryTest, EveryRetrySendsTheSameText) {
    platform().scriptSubmitFailure("offline");
    build();
    tallies(300, 0, 0);
    show();
    runFor(0.6);
    // Moved after the submission's text has been fixed. Reading the score again for the retry
    // would send 999 and leave the count of 300 at one.
    scores->setScore(999);  // whatever moves later, the platform hears one number
    runFor(kTally_s);
    EXPECT_EQ(platform().count("submitScore 300"), 2);
}

// Mended: leaving before the platform took the score ended the retries with the scene.
TEST_F(SummaryTest, ReturningWaitsUntilThePlatformHasTheScore) {
    // Twenty-seven refusals make the 28th attempt the accepted one, which falls after the 45 s
    // wait but within the minute.
    for (int i = 0; i < 27; ++i)
        platform().scriptSubmitFailure("offline");
    build();
    tallies(400, 0, 0);
    show();
    runFor(kButton_s);
    // The press asks to leave but does not do so while the score is unsent. The text tells the
    // player that it was heard.
    summary->MatchComplete();  // the player presses
    EXPECT_EQ(platform().count("returnToPlatform"), 0);
    EXPECT_EQ(text(summary->submittext), "SENDING...");
    runFor(46);  // the 45 s wait runs out too
    EXPECT_EQ(platform().count("returnToPlatform"), 0);
    runFor(4);  // the 28th attempt is accepted, before the minute is up
    EXPECT_EQ(platform().count("endReplay"), 1);
    EXPECT_EQ(platform().count("returnToPlatform"), 1);
    // The press and the expired wait have both asked to leave, yet the return happens once.
    EXPECT_EQ(returns, 1);
}

// Mended: a score the platform kept refusing kept the player on "SENDING..." for ever (120 s of
// refusals, no way back). A minute after the first attempt the return leaves it to the platform.
TEST_F(SummaryTest, AScoreRefusedForAMinuteIsLeftToThePlatformToSendLater) {
    // More refusals than there can be attempts in this test, so the score is not accepted at any
    // point.
    for (int i = 0; i < 200; ++i)
        platform().scriptSubmitFailure("offline");
    build();
    tallies(400, 0, 0);
    show();
    runFor(kButton_s);
    summary->MatchComplete();
    // The minute runs from the first attempt, not from the press. The time to the button plus 51 s
    // stays below it, and 3 s more go past it.
    runFor(51);  // the minute is not up yet: still sending
    EXPECT_EQ(platform().count("returnToPlatform"), 0);
    EXPECT_EQ(text(summary->submittext), "SENDING...");
    runFor(3);
    EXPECT_TRUE(summary->sendsLater());
    EXPECT_EQ(platform().count("returnToPlatform"), 1);
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "to send later"));
    // The replay ends on an accepted score, and here there was none.
    EXPECT_EQ(platform().count("endReplay"), 0);
    // Found in the window: a retry falling due as the summary left still reached the platform.
    const int sent = platform().count("submitScore 400");
    runFor(5);
    EXPECT_EQ(platform().count("submitScore 400"), sent) << "left with the platform: no retries";
}

TEST_F(SummaryTest, AfterTheMinuteTheButtonOffersToLeaveAndSendLater) {
    for (int i = 0; i < 200; ++i)
        platform().scriptSubmitFailure("offline");
    build();
    tallies(400, 0, 0);
    // Slow game time (a tally that has not reached its button): the minute is the player's.
    show();
    // Seventy seconds for the player are then 70 * 0.05 = 3.5 s of game time. The tally is still
    // under way while the minute for sending has passed.
    engine.clock().setTimeScale(0.05f);
    runFor(70);
    EXPECT_EQ(platform().count("returnToPlatform"), 0) << "nobody asked to leave yet";
    EXPECT_EQ(text(summary->submittext), "SEND LATER");
    // The minute is already over, so this press returns at once and does not wait for an accepted
    // submission.
    summary->MatchComplete();
    EXPECT_EQ(platform().count("returnToPlatform"), 1);
}

// Mended: a summary shown at time scale 0 (ended from a pause) never tallied nor returned.
TEST_F(SummaryTest, ASummaryShownWhilePausedStillTalliesAndReturns) {
    build();
    tallies(1200, 850, -100);
    // Set before show(), so the summary begins with game time stopped. It must still reach the
    // final score within the usual tally time, and the 50 s after that cover the 45 s wait for a
    // press.
    engine.clock().setTimeScale(0);
    show();
    runFor(kTally_s);
    EXPECT_EQ(text(summary->finalscoretext), "1950");
    runFor(50);
    EXPECT_EQ(platform().count("returnToPlatform"), 1);
}

TEST_F(SummaryTest, ShowingTheSummaryStopsTheClock) {
    build();
    auto& timer = scene().create({.name = "timer"}).add<timereffect>();
    timer.timerIsRunning = true;
    show();
    // No frame runs after show(), so the clock has to stop in the activation itself and not in a
    // later update.
    EXPECT_FALSE(timer.timerIsRunning);
}

// Mended: "LastSavedDate" in the locale's form did not read back after a locale change; it is now
// written in one form, and the older forms still read.
struct StoredDate {
    const char* name;
    const char* text;
    bool newDay;
};
void PrintTo(const StoredDate& c, std::ostream* os) {
    *os << c.name;
}

class SummaryDateTest : public SummaryTest, public ::testing::WithParamInterface<StoredDate> {};

// The fixture's time is 18:30 on 23 December 2026. A form that was misread would either keep a
// best from yesterday or throw away one from today.
TEST_P(SummaryDateTest, TheNewDayCheckReadsWhatWasStored) {
    prefs().setInt("BestScoreToday", 3000);
    prefs().setString("LastSavedDate", GetParam().text);
    build();
    show();
    step();
    EXPECT_EQ(summary->bestScoreToday, GetParam().newDay ? 0 : 3000);
    // A new day rewrites the date in the ISO form, whatever form was stored before.
    if (GetParam().newDay) {
        EXPECT_EQ(prefs().getString("LastSavedDate", ""), "2026-12-23T18:30:00");
    }
}

// The cases lie close to midnight on both sides, such as 23:59:59 the day before and 12:05:00 AM,
// which is five past midnight today. Days 22 and 23 cannot be months, so the order of day and
// month in the slashed forms is clear.
INSTANTIATE_TEST_SUITE_P(
    Forms, SummaryDateTest,
    ::testing::Values(StoredDate{"IsoYesterday", "2026-12-22T23:59:59", true},
                      StoredDate{"IsoToday", "2026-12-23T00:00:01", false},
                      StoredDate{"UnitedStatesYesterday", "12/22/2026 11:05:00 PM", true},
                      StoredDate{"UnitedStatesToday", "12/23/2026 12:05:00 AM", false},
                      StoredDate{"DayFirstYesterday", "22/12/2026 23:05:00", true},
                      StoredDate{"GermanToday", "23.12.2026 08:05:00", false}),
    byName<StoredDate>);

TEST_F(SummaryTest, AStoredDateThatIsNoDateSkipsTheNewDayCheck) {
    prefs().setInt("BestScoreToday", 3000);
    // Text that does not parse must not pass for an old date, or the reset would wipe the 3000
    // stored for today.
    prefs().setString("LastSavedDate", "yesterday-ish");
    build();
    show();
    step();
    EXPECT_EQ(summary->bestScoreToday, 3000);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "yesterday-ish"));
}

TEST_F(SummaryTest, AStoredDateOfAnyTextIsLoggedShortAndEscaped) {
    // An escape character followed by 1,048,576 letters, so the log has to both escape and shorten
    // what it quotes.
    prefs().setString("LastSavedDate", "\x1b[31m" + std::string(1 << 20, 'x'));
    build();
    show();
    step();
    // The log must contain a backslash, x, 1 and b as plain characters in place of the escape
    // character, straight after the opening quote.
    ASSERT_TRUE(log.hasContaining(LogLevel::Error, "\"\\x1b[31mxxx"));
    for (const auto& line : log.lines())
        EXPECT_LT(line.text.size(), 300u);
}

// Unlike an unreadable date, a missing one does reset today's best.
TEST_F(SummaryTest, NoStoredDateCountsAsTheEarliestDay) {
    prefs().setInt("BestScoreToday", 3000);
    build();
    show();
    step();
    EXPECT_EQ(summary->bestScoreToday, 0);
}

TEST(ScoresummuryScoreText, IsPlainDigitsBelowTenMillion) {
    EXPECT_EQ(Scoresummury::ScoreText(1950), "1950");
    EXPECT_EQ(Scoresummury::ScoreText(0), "0");
    // The last value with seven digits. One more gives 10000000, where the text changes to the
    // exponent form.
    EXPECT_EQ(Scoresummury::ScoreText(9999999), "9999999");
    EXPECT_EQ(Scoresummury::ScoreText(10000000), "1E+07");
}

// Mended: the bests were written without a flush, so a game killed in the background lost them.
TEST(ScoresummuryBests, ANewBestIsOnDiskBeforeTheGameEnds) {
    engine::CaptureLog log;
    // The process id keeps test processes running at the same time apart. A folder left behind
    // under the same id is removed first, so no old best can affect the result.
    const auto folder =
        std::filesystem::temp_directory_path() / ("quillmere-bests-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const auto file = folder / "prefs.sqlite3";
    engine::EngineConfig config;
    config.prefsFile = file;
    // A separate engine is used here because the preferences file has to be in the configuration
    // before the engine is built.
    engine::Engine engine(std::move(config));
    engine::HeadlessRunner runner(engine);
    Scoresummury* summary = nullptr;
    {
        engine::Scene::Batch batch(engine.scene());
        Scoremanager& scores = matchscene::addScoreScene(engine.scene()).manager;
        scores.setScore(2500);
        scores.gamescore = 2500;
        summary = &buildScoreSummary(engine.scene());
    }
    summary->object().setActive(true);
    // The runner counts frames, at 60 a second, and the cast drops any fraction of a frame.
    runner.run(static_cast<int>(SummaryTest::kTally_s * 60));
    // Checks the running engine's own value first, so that a failure below points to the file and
    // not to the tally.
    ASSERT_EQ(engine.prefs().getInt("BestScoreAllTime", 0), 2500);

    // Opened while the engine is still alive, so what is read was written during play and not by
    // the engine's shutdown.
    const engine::Prefs onDisk = engine::Prefs::open(file);
    EXPECT_EQ(onDisk.getInt("BestScoreAllTime", 0), 2500);
    EXPECT_EQ(onDisk.getInt("BestScoreToday", 0), 2500);
    EXPECT_FALSE(onDisk.getString("LastSavedDate", "").empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
