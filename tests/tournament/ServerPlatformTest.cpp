// The game's adapter for a platform server keeps MatchPlatform's contract: every operation
// returns at once and its callback comes later, from pump() on the calling thread; the match
// stream is the local platform's for the same seed, so the server's replay plays the same match.
#include "tournament/client/ServerPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "InProcessServer.h"
#include "TestStores.h"
#include "app/commands/SimulateCommand.h"
#include "platform/log/Log.h"
#include "record/MatchRecordFile.h"
#include "tournament/client/ApiClient.h"

namespace tournament {
namespace {

using testing::StoreKind;
using testing::TestStore;

// Runs ServerPlatform against a real server in this process, over a fresh SQLite store holding one
// practice tournament of difficulty 3. A test starts an operation, checks what has not happened
// yet, then lets settle() or pump() deliver the callbacks into its local variables. A join has to
// be settled before dealt() holds a seed, and beginMatch() comes before any random value is drawn
// or score sent. The last test covers the failures, which arrive by the same late callback.
class ServerPlatformTest : public ::testing::Test {
  protected:
    engine::CaptureLog log;
    TestStore store{StoreKind::Sqlite};
    // Declared after the store, because it opens the store's location and must be gone before the
    // store deletes its folder.
    testing::InProcessServer server{store.location()};
    std::string tournamentId;

    void SetUp() override {
        ASSERT_FALSE(server.url.empty());
        ApiClient operatorClient(server.url);
        const ApiReply made = operatorClient.post(
            "/v1/tournaments", {{"name", "Cup"}, {"difficulty", 3}, {"practice", true}},
            server.key);
        ASSERT_EQ(made.status, 201) << made.error;
        tournamentId = made.body["id"];
    }
};

TEST_F(ServerPlatformTest, CallbacksComeFromPumpNeverInsideTheCall) {
    ServerPlatform platform(server.url, "", "tester");
    bool joined = false;
    platform.join(
        tournamentId, [&](const DealtEntry&) { joined = true; },
        [](std::string reason) { FAIL() << reason; });
    // The answer is surely in by now; it still waits for the main thread's pump.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(joined);
    // Unlike a single pump(), this also waits for an outstanding answer; the tests below rely on
    // it without sleeping first.
    platform.settle();
    ASSERT_TRUE(joined);
    ASSERT_TRUE(platform.dealt());
    // The platform was built with an empty token, so this one was obtained on the way to joining.
    EXPECT_EQ(platform.token().size(), 64u);
    EXPECT_EQ(platform.dealt()->commitment,
              commitmentTo(platform.dealt()->seed, platform.dealt()->entry.matchId));
    // The tournament's numeric difficulty 3 reaches the game as the text "3", and practice makes
    // the match not a cash one.
    EXPECT_EQ(platform.currentMatch(),
              (engine::MatchInfo{.isCash = false, .gameParams = {{"difficult", "3"}}}));

    platform.beginMatch();
    StreamGenerator local(platform.dealt()->seed);
    // Both streams are drawn in step, and the first difference stops the test, since every later
    // value would be shifted too.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(platform.randomValue(), local.nextFloat()) << "value " << i;

    bool accepted = false;
    platform.submitScore(
        "1234", [&] { accepted = true; }, [](std::string reason) { FAIL() << reason; });
    EXPECT_FALSE(accepted);
    // One pump is enough here: the acceptance waits for no answer from the server.
    platform.pump();
    EXPECT_TRUE(accepted) << "accepted at the next pump, as the local platform does";
    EXPECT_EQ(platform.scoreToSend(), "1234");
}

TEST_F(ServerPlatformTest, AMatchPlayedOnItIsSentAndShowsInTheLobbyAndTheLeaderboard) {
    auto platform = std::make_shared<ServerPlatform>(server.url, "", "tester");
    platform->join(
        tournamentId, [](const DealtEntry&) {}, [](std::string r) { FAIL() << r; });
    platform->settle();
    ASSERT_TRUE(platform->dealt());
    const DealtEntry dealt = *platform->dealt();
    platform->beginMatch();
    game::MatchRecord record;
    // Seed, difficulty and match id repeat what was dealt, so that the server's entry and the
    // record describe the same match.
    game::simulateMatch({.seed = dealt.seed,
                         .difficulty = 3,
                         .bot = "sloppy",
                         .practice = true,
                         .platform = platform,
                         .matchId = dealt.entry.matchId},
                        &record);
    std::optional<Entry> sent;
    platform->sendRecord(
        game::MatchRecordFile::write(record), [&](const Entry& e) { sent = e; },
        [](std::string r) { FAIL() << r; });
    platform->settle();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->state, EntryState::Submitted);
    // The server's score must equal the final score tallied in the record, not merely be present.
    EXPECT_EQ(sent->score, std::to_string(*record.tally("finalscore")));

    std::vector<Tournament> lobby;
    // No real balance is negative, so a callback that never ran cannot pass for an empty purse.
    std::int64_t balance = -1;
    ServerPlatform::Entered entered;
    platform->fetchLobby(
        [&](const std::vector<Tournament>& t, std::int64_t b, const ServerPlatform::Entered& e) {
            lobby = t;
            balance = b;
            entered = e;
        },
        [](std::string r) { FAIL() << r; });
    std::vector<Standing> board;
    // Both requests are under way before the one settle() below, which has to deliver both; the
    // captured variables outlive it.
    platform->fetchLeaderboard(
        tournamentId, [&](const Tournament&, const std::vector<Standing>& b) { board = b; },
        [](std::string r) { FAIL() << r; });
    platform->settle();
    ASSERT_EQ(lobby.size(), 1u);
    EXPECT_EQ(lobby[0].entrants, 1);
    EXPECT_EQ(balance, 100);
    // The lobby knows the player is in, with the entry's state.
    EXPECT_EQ(entered, (ServerPlatform::Entered{{tournamentId, EntryState::Submitted}}));
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].playerName, "tester");
    EXPECT_EQ(board[0].entry.state, EntryState::Submitted);
}

TEST_F(ServerPlatformTest, AnUnreachablePlatformOrNothingToSendFailsLaterWithAReason) {
    ServerPlatform nowhere("http://127.0.0.1:1", "");
    std::string reason;
    nowhere.join(
        tournamentId, [](const DealtEntry&) { FAIL(); },
        [&](std::string r) { reason = std::move(r); });
    nowhere.settle();
    EXPECT_NE(reason.find("no answer"), std::string::npos) << reason;

    // Emptied so that the check before pump() shows the failure was held back rather than reported
    // inside the call.
    reason.clear();
    nowhere.sendRecord(
        "record", [](const Entry&) { FAIL(); }, [&](std::string r) { reason = std::move(r); });
    EXPECT_TRUE(reason.empty());
    nowhere.pump();
    EXPECT_EQ(reason, "no finished tournament match to send");
    EXPECT_THROW(ServerPlatform("ftp://example", ""), std::invalid_argument);

    // An id that is no tournament's never reaches a request's path.
    ServerPlatform platform(server.url, "");
    // The reason still holds the previous message, so the exact comparison also proves that this
    // callback ran.
    platform.join(
        "../players", [](const DealtEntry&) { FAIL(); },
        [&](std::string r) { reason = std::move(r); });
    platform.settle();
    EXPECT_EQ(reason, "not a tournament id");
}

}  // namespace
}  // namespace tournament
