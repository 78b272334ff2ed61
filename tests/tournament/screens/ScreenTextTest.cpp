// What the lobby and the results say: difficulties in words (the game's speed, the same clock),
// a tournament's seats and time left, a place as an ordinal, an entry's state, a ledger time in
// the device's own zone, and texts cut to the room their line has.
#include "tournament/screens/ScreenText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tournament/screens/LeaderboardWindow.h"

namespace tournament::words {
namespace {

TEST(ScreenTextTest, EachDifficultyHasANameItsSpeedAndTheBallsPace) {
    const struct {
        int level;
        const char *name, *speed, *pace;
    } cases[] = {{0, "Easy", "1.0× speed", "a ball every 3.0 s"},
                 {1, "Brisk", "1.2× speed", "a ball every 2.5 s"},
                 {2, "Fast", "1.4× speed", "a ball every 2.1 s"},
                 {3, "Turbo", "1.7× speed", "a ball every 1.8 s"}};
    for (const auto& c : cases) {
        EXPECT_EQ(difficultyName(c.level), c.name);
        EXPECT_EQ(difficultySpeed(c.level), c.speed);
        EXPECT_EQ(ballPace(c.level), c.pace);
    }
    // A level the game does not know is named as a level, not as a neighbour's word.
    EXPECT_EQ(difficultyName(7), "Level 7");
    EXPECT_EQ(difficultyName(-1), "Level -1");
}

TEST(ScreenTextTest, TheClockReadsAsTheMatchShowsIt) {
    EXPECT_EQ(clockText(120), "2:00");
    EXPECT_EQ(clockText(45), "0:45");
    EXPECT_EQ(clockText(3660), "61:00");
    EXPECT_EQ(clockText(-3), "0:00");
}

TEST(ScreenTextTest, TimeLeftNeverClaimsMoreThanThereIs) {
    const struct {
        std::int64_t seconds;
        const char* shown;
    } cases[] = {{-5, "Closed"},
                 {0, "Closed"},
                 {1, "1 s left"},
                 {59, "59 s left"},
                 {60, "1 min left"},
                 {119, "1 min left"},
                 {3599, "59 min left"},
                 {3600, "1 h 00 min left"},
                 {3 * 3600 + 5 * 60 + 59, "3 h 05 min left"},
                 {86399, "23 h 59 min left"},
                 {86400, "1 day left"},
                 {2 * 86400 + 4 * 3600 + 10, "2 days 4 h left"}};
    for (const auto& c : cases)
        EXPECT_EQ(timeLeft(c.seconds), c.shown) << c.seconds;
}

TEST(ScreenTextTest, SeatsFeesAndPrizesInWords) {
    EXPECT_EQ(entrants(12, 50), "12 of 50 players");
    EXPECT_EQ(entrants(50, 50), "Full: 50 of 50");
    EXPECT_EQ(entrants(1, 0), "1 player");
    EXPECT_EQ(entryFee(false, 10), "Entry 10 coins");
    EXPECT_EQ(entryFee(false, 1), "Entry 1 coin");
    EXPECT_EQ(entryFee(true, 0), "Free entry");
    EXPECT_EQ(prizePool(false, 120), "Prize pool 120 coins");
    EXPECT_EQ(prizePool(true, 0), "No prize");
}

TEST(ScreenTextTest, PlacesReadAsOrdinalsIncludingTheTeens) {
    const struct {
        std::int64_t n;
        const char* shown;
    } cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},   {11, "11th"},
                 {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"}, {23, "23rd"},
                 {101, "101st"}, {111, "111th"}, {112, "112th"}, {0, "0th"}};
    for (const auto& c : cases)
        EXPECT_EQ(ordinal(c.n), c.shown);
    EXPECT_EQ(place(4, 23), "4th of 23");
}

TEST(ScreenTextTest, EveryEntryStateHasAWord) {
    EXPECT_EQ(stateWord(EntryState::Playing), "playing");
    EXPECT_EQ(stateWord(EntryState::Submitted), "checking");
    EXPECT_EQ(stateWord(EntryState::Verified), "verified");
    EXPECT_EQ(stateWord(EntryState::Rejected), "rejected");
    EXPECT_EQ(stateWord(EntryState::Forfeited), "forfeited");
}

// Runs the body in a time zone, and puts the process's zone back after.
class InZone {
  public:
    explicit InZone(const char* zone) {
        if (const char* was = std::getenv("TZ")) saved_ = was;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~InZone() {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    std::optional<std::string> saved_;
};

std::time_t utc(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return timegm(&t);
}

TEST(ScreenTextTest, LedgerTimesShowInTheDevicesZoneAgainstToday) {
    // Three hours ahead of UTC, all year: an evening start is past midnight there.
    const InZone zone("EAT-3");
    const std::time_t now = utc(2026, 12, 24, 10, 0);  // 13:00 on the 24th, local
    EXPECT_EQ(localTime("2026-12-24T08:05:09Z", now), "Today 11:05");
    // The 23rd's last minute in UTC+3 is 20:59 UTC; from 21:00 UTC it is the 24th there.
    EXPECT_EQ(localTime("2026-12-23T20:59:59Z", now), "Yesterday 23:59");
    EXPECT_EQ(localTime("2026-12-23T21:00:00Z", now), "Today 00:00");
    EXPECT_EQ(localTime("2026-12-22T21:30:00Z", now), "Yesterday 00:30");
    EXPECT_EQ(localTime("2026-12-03T06:07:00Z", now), "3 Dec 09:07");
    EXPECT_EQ(localTime("2025-12-23T20:34:05Z", now), "23 Dec 2025");
}

TEST(ScreenTextTest, YesterdayCountsCalendarDaysAcrossAClockChange) {
    // Europe's clocks go back on 25 October 2026: that day has 25 hours.
    const InZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const std::time_t now = utc(2026, 10, 26, 0, 30);  // 01:30 on the 26th, local
    EXPECT_EQ(localTime("2026-10-24T22:30:00Z", now), "Yesterday 00:30");
    EXPECT_EQ(localTime("2026-10-24T21:30:00Z", now), "24 Oct 23:30");
}

TEST(ScreenTextTest, TextThatIsNoLedgerTimeComesBackAsItIs) {
    const std::time_t now = utc(2026, 12, 24, 10, 0);
    EXPECT_EQ(localTime("", now), "");
    EXPECT_EQ(localTime("2026-12-23 21:00", now), "2026-12-23 21:00");
    EXPECT_EQ(localTime("2026-12-23T20:34:05+01:00", now), "2026-12-23T20:34:05+01:00");
}

TEST(ScreenTextTest, LedgerOutcomesInWords) {
    EXPECT_EQ(outcomeWords("accepted"), "received");
    EXPECT_EQ(outcomeWords("pending"), "waiting to be sent");
    EXPECT_EQ(outcomeWords("forfeited"), "forfeited");
    EXPECT_EQ(outcomeWords("playing"), "playing");
    EXPECT_EQ(outcomeWords("failed: no connection"), "not received");
}

TEST(ScreenTextTest, FitCutsWholeCharactersAndSaysSo) {
    EXPECT_EQ(fit("Friday Cup", 10), "Friday Cup");
    EXPECT_EQ(fit("Friday Cup", 7), "Friday…");
    EXPECT_EQ(fit("Café crème", 4), "Caf…");
    EXPECT_EQ(fit("Café crème", 5), "Café…");
    EXPECT_EQ(fit("abc", 0), "");
}

Standing line(const char* matchId) {
    Standing s;
    s.entry.matchId = matchId;
    return s;
}

TEST(LeaderboardWindowTest, ThePlayersLineSitsMidWindowUnlessTheBoardEndsFirst) {
    std::vector<Standing> board;
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h"})
        board.push_back(line(id));
    const struct {
        const char* own;
        std::size_t first;
    } cases[] = {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 1}, {"e", 2}, {"g", 3}, {"h", 3}};
    for (const auto& c : cases) {
        const LeaderboardWindow w = aroundEntry(board, c.own, 5);
        EXPECT_EQ(w.first, c.first) << c.own;
        EXPECT_EQ(w.count, 5u);
        ASSERT_TRUE(w.own);
        EXPECT_EQ(board[*w.own].entry.matchId, c.own);
    }
    // An even window has the spare line above: one more score to beat.
    EXPECT_EQ(aroundEntry(board, "e", 4).first, 2u);
    // Off the board (not entered yet, or no answer): the top of it.
    const LeaderboardWindow absent = aroundEntry(board, "z", 5);
    EXPECT_EQ(absent.first, 0u);
    EXPECT_FALSE(absent.own);
    // A board shorter than the window shows all of it.
    board.resize(3);
    const LeaderboardWindow small = aroundEntry(board, "c", 5);
    EXPECT_EQ(small.first, 0u);
    EXPECT_EQ(small.count, 3u);
    EXPECT_EQ(aroundEntry({}, "a", 5).count, 0u);
}

}  // namespace
}  // namespace tournament::words
