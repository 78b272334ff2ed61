// Matches that do not end the usual way: one left while its score is still refused waits in the
// ledger, pending, and is sent again when the platform next starts; one left unfinished (the
// window closed mid-match, the process killed) ends forfeited with the score it had, and a match
// another live process is playing is left alone.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/log/Log.h"
#include "tournament/local/LocalPlatform.h"

namespace tournament {
namespace {

namespace fs = std::filesystem;

class LeftMatchesTest : public ::testing::Test {
  protected:
    fs::path folder = fs::temp_directory_path() /
                      ("quillmere-left-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = folder / "platform.sqlite3";
    engine::CaptureLog log;

    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }

    std::vector<LedgerRow> rows() const { return Ledger::open(file).all(); }
    // A match begun on `platform`: its first draw makes its row.
    static void begin(LocalPlatform& platform, std::uint64_t seed) {
        platform.beginMatch(seed);
        platform.randomValue();
    }
    static std::string submit(LocalPlatform& platform, const std::string& score) {
        std::string answer = "no answer";
        platform.submitScore(
            score, [&] { answer = "accepted"; }, [&](std::string reason) { answer = reason; });
        platform.pump();
        return answer;
    }
    // Plays on a platform in a child that then dies without cleaning up, as a killed process
    // does: the platform is never destroyed.
    void inAProcessThatDies(const std::function<void(LocalPlatform&)>& play) const {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* platform = new LocalPlatform;
            platform->useLedger(Ledger::open(file));
            play(*platform);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
};

// Mended: a score the platform kept refusing could only be waited for; now its player leaves and
// the ledger keeps it pending until the next start sends it again.
TEST_F(LeftMatchesTest, AScoreStillRefusedWhenLeftIsSentAgainAtTheNextStart) {
    {
        LocalPlatform platform;
        platform.useLedger(Ledger::open(file));
        platform.failNextSubmissions(100);
        begin(platform, 7);
        EXPECT_NE(submit(platform, "2400").find("no connection"), std::string::npos);
        platform.returnToPlatform();
        EXPECT_EQ(platform.scoreFate(), ScoreFate::Pending);
        ASSERT_EQ(rows().size(), 1u);
        EXPECT_EQ(rows()[0].outcome, "pending");
        EXPECT_EQ(rows()[0].score, "2400");
        // A late submission after the match ended is a match of its own; this one keeps its row.
        submit(platform, "2400");
        EXPECT_EQ(rows()[0].outcome, "pending");
        EXPECT_TRUE(platform.attachRecord("record"));
        EXPECT_EQ(Ledger::open(file).recordOf(rows()[0].id), "record");
        EXPECT_EQ(platform.scoreFate(), ScoreFate::Pending);
    }
    LocalPlatform next;
    next.useLedger(Ledger::open(file));
    EXPECT_EQ(next.settleEarlierRuns(), 1);
    EXPECT_EQ(rows()[0].outcome, "accepted");
    EXPECT_EQ(rows()[0].score, "2400");
    EXPECT_EQ(rows()[0].attempts, 2);
    EXPECT_EQ(next.settleEarlierRuns(), 0) << "sent once";
}

// Mended: a match whose window closed mid-match left no row, while "gameplayed" counted it.
TEST_F(LeftMatchesTest, AMatchLeftUnfinishedIsForfeitedWithTheScoreItHad) {
    {
        LocalPlatform platform;
        platform.useLedger(Ledger::open(file));
        begin(platform, 8);
        ASSERT_EQ(rows().size(), 1u) << "a row from the match's first draw";
        EXPECT_EQ(rows()[0].outcome, "playing");
        platform.matchScore("1320");
        EXPECT_EQ(rows()[0].score, "1320");
    }  // the window closes
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].outcome, "forfeited");
    EXPECT_EQ(rows()[0].score, "1320");
    EXPECT_EQ(rows()[0].attempts, 0);
}

TEST_F(LeftMatchesTest, AMatchAProcessDiedInIsForfeitedAtTheNextStartAndALiveOnesIsNot) {
    inAProcessThatDies([](LocalPlatform& platform) {
        begin(platform, 9);
        platform.matchScore("880");
    });
    int alive[2], done[2];
    ASSERT_EQ(::pipe(alive), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t player = ::fork();
    ASSERT_GE(player, 0);
    if (player == 0) {
        auto* platform = new LocalPlatform;  // never destroyed: the process only ends
        platform->useLedger(Ledger::open(file));
        begin(*platform, 10);
        char c = 1;
        if (::write(alive[1], &c, 1) != 1 || ::read(done[0], &c, 1) < 0) ::_exit(1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(alive[0], &c, 1), 1);

    LocalPlatform next;
    next.useLedger(Ledger::open(file));
    next.settleEarlierRuns();
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0].outcome, "forfeited");
    EXPECT_EQ(rows()[0].score, "880");
    EXPECT_EQ(rows()[1].outcome, "playing") << "another window is playing it";

    ASSERT_EQ(::write(done[1], &c, 1), 1);
    int status = 0;
    ::waitpid(player, &status, 0);
    next.settleEarlierRuns();
    EXPECT_EQ(rows()[1].outcome, "forfeited");
    for (int fd : {alive[0], alive[1], done[0], done[1]})
        ::close(fd);
}

TEST_F(LeftMatchesTest, AScoreFailingWhenItsProcessDiedIsSentAtTheNextStart) {
    inAProcessThatDies([](LocalPlatform& platform) {
        platform.failNextSubmissions(1);
        begin(platform, 11);
        submit(platform, "3100");
    });
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].outcome.rfind("failed: ", 0), 0u) << rows()[0].outcome;
    LocalPlatform next;
    next.useLedger(Ledger::open(file));
    EXPECT_EQ(next.settleEarlierRuns(), 1);
    EXPECT_EQ(rows()[0].outcome, "accepted");
    EXPECT_EQ(rows()[0].score, "3100");
}

}  // namespace
}  // namespace tournament
