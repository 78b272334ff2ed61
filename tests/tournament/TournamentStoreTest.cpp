// The store's rules under concurrency and failure, on SQLite and on PostgreSQL alike.
#include "tournament/server/TournamentStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "TestStores.h"
#include "tournament/ModelJson.h"
#include "tournament/SeedRules.h"

namespace tournament {
namespace {

using testing::StoreKind;
using testing::TestStore;
using Join = TournamentStore::JoinStatus;
using Submit = TournamentStore::SubmitStatus;

// Checks seats, fees, submissions, verification leases, ranking and payout through
// TournamentStore's own calls, with each scenario run on both databases. The store is handed the
// time with each call, so offsets from this one fixed moment place every deadline to the
// millisecond without sleeping. An entry goes from join to submit, then claim and finish, and
// close settles the tournament once nothing waits. Tests that race open a connection per thread,
// so the contention is settled in the database and not in shared objects.
constexpr std::int64_t kNow = 1'800'000'000'000;

class TournamentStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    TestStore store{GetParam()};
    // The store object below works through this connection, so the connection is declared first
    // and destroyed after it.
    std::unique_ptr<SqlConnection> db = store.connect();
    TournamentStore s{*db};

    void SetUp() override { s.prepareSchema(); }

    // A fee of 0 makes it a practice tournament. It opened a second before kNow and closes an hour
    // after, so calls near kNow fall inside the window.
    Tournament open(std::int64_t cap, std::int64_t fee) {
        Tournament t{.id = freshId('T'),
                     .name = "Cup",
                     .difficulty = 1,
                     .practice = fee == 0,
                     .fee = fee,
                     .cap = cap,
                     .opensAt_ms = kNow - 1000,
                     .closesAt_ms = kNow + 3'600'000,
                     .seed = 42};
        // The commitment covers the id as well as the seed, so both must be set before it is
        // computed.
        t.commitment = commitmentTo(t.seed, t.id);
        s.addTournament(t, kNow);
        return t;
    }
    Player player(std::int64_t balance = 100) {
        return s.addPlayer(randomHex(32), "bot", balance, kNow);
    }
    // Proposes a fresh match id; the returned entry carries the id that counts.
    Entry joined(const Tournament& t, const Player& p) {
        const auto out = s.join(t.id, p.id, freshId('M'), kNow);
        EXPECT_EQ(out.status, Join::Joined);
        return *out.entry;
    }
    // Each a millisecond after the last, so they queue in the order they were made.
    Entry submitted(const Tournament& t, const std::string& score = "100") {
        const Entry e = joined(t, player());
        // The first submission is stamped kNow - 999, the second kNow - 998, and so on: all before
        // kNow, when the claims are made.
        EXPECT_EQ(s.submit(e.matchId, score, "record of " + e.matchId, "d-" + e.matchId,
                           kNow - 1000 + ++submissions_)
                      .status,
                  Submit::Submitted);
        return e;
    }
    int submissions_ = 0;
    // A claim takes the entry that has waited longest, so calls must follow the order of
    // submission. A failed assertion here leaves only this helper; the test itself goes on.
    void verify(const Entry& e, std::int64_t points) {
        const auto claim = s.claim("w", kNow, 1000);
        ASSERT_TRUE(claim);
        ASSERT_EQ(claim->matchId, e.matchId);
        // The points come from the verdict, not from the score sent in: an entry submitted with
        // "100" can be verified at 300.
        ASSERT_TRUE(s.finish(
            *claim, {.agrees = true, .replayed = std::to_string(points), .points = points}, kNow));
    }
};

TEST_P(TournamentStoreTest, JoinsPastTheCapFromManyClientsAtOnceNeverOverfill) {
    const Tournament t = open(5, 10);
    std::vector<Player> players;
    for (int i = 0; i < 24; ++i)
        players.push_back(player());
    std::atomic<int> joinedCount{0}, full{0};
    std::vector<std::thread> clients;
    for (const Player& p : players) {
        // The player is copied into the thread; what is captured by reference lives until the
        // threads are joined below.
        clients.emplace_back([&, p] {
            const auto own = store.connect();
            const auto out = TournamentStore(*own).join(t.id, p.id, freshId('M'), kNow);
            if (out.status == Join::Joined) ++joinedCount;
            if (out.status == Join::Full) ++full;
        });
    }
    for (std::thread& c : clients)
        c.join();
    EXPECT_EQ(joinedCount.load(), 5);
    // 24 clients less 5 seats: every other client was told the tournament is full, and none got a
    // different answer.
    EXPECT_EQ(full.load(), 19);
    const Tournament after = *s.tournament(t.id);
    EXPECT_EQ(after.entrants, 5);
    EXPECT_EQ(after.prizePool, 50);
    EXPECT_EQ(s.leaderboard(t.id).size(), 5u);
    std::int64_t coins = 0;
    for (const Player& p : players)
        coins += s.player(p.id)->balance;
    // Five fees of 10 leave 2350 of the 2400 coins.
    EXPECT_EQ(coins, 24 * 100 - 50) << "a refused join took no fee";
}

TEST_P(TournamentStoreTest, OnePlayerJoiningFromManyDevicesAtOnceGetsOneEntryPaidOnce) {
    const Tournament t = open(10, 10);
    const Player p = player();
    std::vector<std::string> matches(8);
    std::vector<std::thread> devices;
    // Each thread writes only its own slot of a vector that never grows, so no lock is needed.
    for (std::string& match : matches) {
        devices.emplace_back([&] {
            const auto own = store.connect();
            const auto out = TournamentStore(*own).join(t.id, p.id, freshId('M'), kNow);
            if (out.entry) match = out.entry->matchId;
        });
    }
    for (std::thread& d : devices)
        d.join();
    // A join that found the player already in must return the existing entry: an empty slot would
    // count as a second id. The next check rules out all eight being empty.
    EXPECT_EQ(std::set<std::string>(matches.begin(), matches.end()).size(), 1u);
    EXPECT_FALSE(matches[0].empty());
    EXPECT_EQ(s.tournament(t.id)->entrants, 1);
    EXPECT_EQ(s.player(p.id)->balance, 90);
}

TEST_P(TournamentStoreTest, AJoinShortOfTheFeeTakesNoSeat) {
    const Tournament t = open(10, 10);
    const Player poor = player(5);
    EXPECT_EQ(s.join(t.id, poor.id, freshId('M'), kNow).status, Join::NoFunds);
    // Seat, pool and balance are checked together, since a join that failed halfway could have
    // changed just one of them.
    EXPECT_EQ(s.tournament(t.id)->entrants, 0);
    EXPECT_EQ(s.tournament(t.id)->prizePool, 0);
    EXPECT_EQ(s.player(poor.id)->balance, 5);
    EXPECT_TRUE(s.leaderboard(t.id).empty());
}

TEST_P(TournamentStoreTest, ARetriedSubmissionCountsOnceAndAnotherOneIsRefused) {
    const Tournament t = open(10, 0);
    const Entry e = joined(t, player());
    EXPECT_EQ(s.submit(e.matchId, "700", "R", "digest", kNow).status, Submit::Submitted);
    // The same score and digest at a later time is a retry, answered without queueing it again; a
    // changed score or a changed record is a conflict.
    EXPECT_EQ(s.submit(e.matchId, "700", "R", "digest", kNow + 5).status, Submit::AlreadySubmitted);
    EXPECT_EQ(s.submit(e.matchId, "900", "R", "digest", kNow).status, Submit::Conflict);
    EXPECT_EQ(s.submit(e.matchId, "700", "R2", "digest2", kNow).status, Submit::Conflict);
    EXPECT_EQ(s.waiting(), 1);
    EXPECT_EQ(s.entry(e.matchId)->score, "700");
    EXPECT_EQ(s.submit("M-0000000000000000", "700", "R", "digest", kNow).status, Submit::NoEntry);
}

TEST_P(TournamentStoreTest, ASubmissionAfterTheCloseIsRefusedAndTheEntryForfeits) {
    const Tournament t = open(10, 0);
    const Entry e = joined(t, player());
    // Closed by hand long before its scheduled end, so the refusal below comes from the closing
    // and not from the clock.
    ASSERT_TRUE(s.close(t.id, kNow + 10));
    EXPECT_EQ(s.entry(e.matchId)->state, EntryState::Forfeited);
    EXPECT_EQ(s.submit(e.matchId, "700", "R", "digest", kNow + 20).status, Submit::Closed);
    EXPECT_EQ(s.waiting(), 0);
    EXPECT_EQ(s.entry(e.matchId)->state, EntryState::Forfeited);
    EXPECT_EQ(standingJson(s.leaderboard(t.id)[0])["score"], 0);
}

// A worker killed mid-replay (its server restarted) holds its entry only until its lease runs
// out; the next worker verifies it, and the dead one's late verdict changes nothing.
TEST_P(TournamentStoreTest, AnExpiredLeasePassesTheEntryOnAndTheStaleVerdictIsRefused) {
    const Tournament t = open(10, 0);
    const Entry e = submitted(t, "100");
    // This lease runs from kNow to kNow + 1000.
    const auto first = s.claim("dead", kNow, 1000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->record, "record of " + e.matchId);
    EXPECT_EQ(first->score, "100");
    EXPECT_EQ(first->tournament.seed, 42u);
    EXPECT_FALSE(s.claim("next", kNow + 500, 1000)) << "a live lease is not taken over";
    // Exactly at its end the lease is already over, and the second claim counts as another
    // attempt.
    const auto second = s.claim("next", kNow + 1000, 1000);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->attempts, 2);
    EXPECT_FALSE(s.renew(*first, kNow + 1001, 1000));
    EXPECT_FALSE(s.finish(*first, {.agrees = false, .replayed = "1"}, kNow + 1002));
    // The refused verdict said the scores disagree; had it been applied, the entry would no longer
    // be waiting.
    EXPECT_EQ(s.entry(e.matchId)->state, EntryState::Submitted);
    EXPECT_TRUE(s.finish(*second, {.agrees = true, .replayed = "100", .points = 100}, kNow + 1003));
    // A claim is good for one verdict, even while its lease would still be running.
    EXPECT_FALSE(s.finish(*second, {.agrees = false, .replayed = "5"}, kNow + 1004));
    const Entry after = *s.entry(e.matchId);
    EXPECT_EQ(after.state, EntryState::Verified);
    EXPECT_EQ(after.points, 100);
    EXPECT_EQ(after.verifiedAt_ms, kNow + 1003);
    EXPECT_EQ(s.waiting(), 0);
}

TEST_P(TournamentStoreTest, WorkersClaimingAtOnceNeverTakeTheSameEntry) {
    const Tournament t = open(20, 0);
    for (int i = 0; i < 12; ++i)
        submitted(t);
    std::mutex mutex;
    std::vector<std::string> taken;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            const auto own = store.connect();
            TournamentStore mine(*own);
            // The clock stands still, so no lease runs out and no entry is offered twice for that
            // reason; each worker stops when nothing is left to claim.
            while (const auto c = mine.claim("w" + std::to_string(w), kNow, 60000)) {
                const std::lock_guard lock(mutex);
                taken.push_back(c->matchId);
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    // Twelve taken and twelve distinct: none was skipped and none was handed out twice.
    EXPECT_EQ(taken.size(), 12u);
    EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()).size(), 12u);
}

TEST_P(TournamentStoreTest, TheLeaderboardRanksVerifiedScoresWithTiesSharingAPlace) {
    const Tournament t = open(10, 0);
    const Entry a = submitted(t), b = submitted(t), c = submitted(t), d = submitted(t);
    verify(a, 300);
    verify(b, 500);
    verify(c, 300);
    // The three before it are verified, so this claim can only be d. Its verdict disagrees, which
    // rejects it even though points are given.
    const auto claim = s.claim("w", kNow, 1000);
    ASSERT_TRUE(
        s.finish(*claim, {.agrees = false, .replayed = "10", .points = 10, .reason = "x"}, kNow));
    const Entry waiting = submitted(t);
    const Entry playing = joined(t, player());
    const std::vector<Standing> board = s.leaderboard(t.id);
    std::vector<std::string> order;
    std::vector<std::optional<std::int64_t>> places;
    for (const Standing& line : board) {
        order.push_back(line.entry.matchId);
        places.push_back(line.place);
    }
    // Verified entries come first by points, with a ahead of c at 300 each; then the one waiting
    // for a verdict, the one still playing, and the rejected one last.
    EXPECT_EQ(order, (std::vector<std::string>{b.matchId, a.matchId, c.matchId, waiting.matchId,
                                               playing.matchId, d.matchId}));
    using P = std::optional<std::int64_t>;
    // Only verified entries have a place: 500 is first, and both 300s share second.
    EXPECT_EQ(places, (std::vector<P>{1, 2, 2, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(board.back().entry.state, EntryState::Rejected);
    EXPECT_EQ(board.back().entry.replayed, "10");
}

// The pool is paid once every entry is final: at the close, or when the last one waiting is
// verified after it.
TEST_P(TournamentStoreTest, ThePoolGoesToTheBestVerifiedScoreOnceEveryEntryIsFinal) {
    const Tournament t = open(10, 10);
    const Entry second = submitted(t), best = submitted(t);
    const Entry left = joined(t, player());
    // The earlier submission has to be verified first, as verify() claims in that order.
    verify(second, 200);
    ASSERT_TRUE(s.close(t.id, kNow + 1));
    EXPECT_EQ(s.entry(left.matchId)->state, EntryState::Forfeited);
    EXPECT_FALSE(s.tournament(t.id)->settled) << "an entry still waits for its verdict";
    verify(best, 900);
    EXPECT_TRUE(s.tournament(t.id)->settled);
    // Three fees of 10 make the pool, including the fee of the player who forfeited.
    EXPECT_EQ(s.entry(best.matchId)->prize, 30);
    EXPECT_EQ(s.player(best.playerId)->balance, 100 - 10 + 30);
    EXPECT_EQ(s.player(second.playerId)->balance, 90);
    // Closing a settled tournament still reports success, so a repeated close is harmless only if
    // the payout is not repeated.
    ASSERT_TRUE(s.close(t.id, kNow + 2));
    EXPECT_EQ(s.player(best.playerId)->balance, 120) << "closing again pays nothing more";
}

TEST_P(TournamentStoreTest, WhatWasCommittedIsThereForTheNextConnection) {
    const Tournament t = open(10, 10);
    const Entry e = submitted(t, "321");
    // From here the fixture's own store object has no connection and must not be used; everything
    // goes through the reopened one.
    db.reset();
    const auto again = store.connect();
    TournamentStore reopened(*again);
    // Preparing the schema a second time must keep the rows already there.
    reopened.prepareSchema();
    EXPECT_EQ(reopened.tournament(t.id)->commitment, t.commitment);
    EXPECT_EQ(reopened.tournament(t.id)->seed, 42u);
    EXPECT_EQ(reopened.entry(e.matchId)->score, "321");
    EXPECT_EQ(reopened.waiting(), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, TournamentStoreTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         testing::kindName);

}  // namespace
}  // namespace tournament
