// Every endpoint against bad input, wrong callers and records that are not the entry's own: each
// answered with a clear status and a JSON error, and nothing written. An in-process server on
// each store.
#include "tournament/server/HttpApi.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>
#include <vector>

#include "InProcessServer.h"
#include "TestStores.h"
#include "app/commands/SimulateCommand.h"
#include "platform/crypto/Sha256.h"
#include "platform/log/Log.h"
#include "record/MatchRecordFile.h"
#include "tournament/SeedRules.h"
#include "tournament/client/ApiClient.h"
#include "tournament/server/ConnectionPool.h"
#include "tournament/server/TournamentStore.h"
#include "tournament/server/VerificationWorker.h"

namespace tournament {
namespace {

using nlohmann::json;
using testing::StoreKind;
using testing::TestStore;

// What a player holds after joining: the token that proves who they are, and the match they were
// dealt. The fields feed play() and submit(), so a record made from them fits the entry unless a
// test alters it.
struct Joined {
    std::string token;
    std::string matchId;
    std::uint64_t seed = 0;
    int difficulty = 0;
    bool practice = false;
};

// Each test gets a fresh store and server with one open tournament in it. Member order matters:
// the server is built from the store's location and key refers into the server, so both must come
// after what they use. Destruction runs the other way, which stops the server while the store
// still exists.
class ServerApiTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    engine::CaptureLog log;  // the game's own lines from the records made here
    TestStore store{GetParam()};
    testing::InProcessServer server{store.location()};
    const std::string& key = server.key;
    std::unique_ptr<ApiClient> client;
    // Sends bodies and headers exactly as given, which the malformed JSON cases need; client takes
    // a json value and so can only send well-formed bodies.
    std::unique_ptr<httplib::Client> raw;
    std::string tournamentId;

    // A server that could not listen leaves its url empty, and the fatal assertion then keeps the
    // test body from running. The Cup made here is why the tests later count exactly one
    // tournament.
    void SetUp() override {
        ASSERT_FALSE(server.url.empty());
        client = std::make_unique<ApiClient>(server.url);
        raw = std::make_unique<httplib::Client>(server.url);
        tournamentId = create({{"name", "Cup"}, {"difficulty", 2}, {"fee", 10}});
    }

    // Creates a tournament as the operator and returns its id, or an empty string after recording
    // a failure. It uses EXPECT because a fatal assertion cannot be used in a function that
    // returns a value.
    std::string create(const json& body) {
        const ApiReply r = client->post("/v1/tournaments", body, key);
        EXPECT_EQ(r.status, 201) << r.error;
        return r.ok() ? r.body["id"].get<std::string>() : "";
    }
    std::string player() {
        return client->post("/v1/players", {{"name", "bot"}}).body["token"].get<std::string>();
    }
    // Registers a new player on each call, so two joins to one tournament are two different
    // callers with separate entries. With the Cup's fee of 10, a join is well within the starting
    // 100 coins.
    Joined join(const std::string& id) {
        Joined j{.token = player()};
        const ApiReply r =
            client->post("/v1/tournaments/" + id + "/entries", json::object(), j.token);
        EXPECT_EQ(r.status, 201) << r.error;
        j.matchId = r.body["entry"]["match_id"];
        j.seed = r.body["seed"];
        j.difficulty = r.body["tournament"]["difficulty"];
        j.practice = r.body["tournament"]["practice"];
        return j;
    }
    // The match the entry was dealt, played by a bot: the record as the game makes it.
    game::MatchRecord play(const Joined& j, std::uint64_t seed = 0) {
        game::MatchRecord record;
        game::simulateMatch({.seed = seed != 0 ? seed : j.seed,
                             .difficulty = j.difficulty,
                             .bot = "fast",
                             .practice = j.practice,
                             .matchId = j.matchId},
                            &record);
        return record;
    }
    // Submits as the entry's owner. Without a score the claim is the record's own finalscore, so
    // the two agree; passing one makes a claim that differs from the record.
    ApiReply submit(const Joined& j, const game::MatchRecord& record,
                    std::optional<std::int64_t> score = std::nullopt) {
        return submitAs(j.token, j.matchId, record, score);
    }
    // Takes the token and the match id separately so that one player can send to another's entry.
    // The record must have a finalscore tally even when a score is given, since value_or evaluates
    // its argument either way. The score travels as a decimal string, as the endpoint refuses a
    // JSON number.
    ApiReply submitAs(const std::string& token, const std::string& matchId,
                      const game::MatchRecord& record,
                      std::optional<std::int64_t> score = std::nullopt) {
        return client->post("/v1/entries/" + matchId + "/submission",
                            {{"score", std::to_string(score.value_or(*record.tally("finalscore")))},
                             {"record", game::MatchRecordFile::write(record)}},
                            token);
    }
    // The body sent as it stands, with a JSON type.
    int post(const std::string& path, const std::string& body, const std::string& bearer = "") {
        httplib::Headers headers;
        if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
        const auto r = raw->Post(path, headers, body, "application/json");
        // No reply at all becomes 0, which equals none of the expected statuses, so the case fails
        // with its path shown instead of dereferencing an empty result.
        if (!r) return 0;
        // Every refusal says why, in JSON.
        if (r->status >= 400) {
            // With exceptions off, text that is not JSON parses to a discarded value, which fails
            // the is_object check instead of throwing out of the test.
            const json j = json::parse(r->body, nullptr, false);
            EXPECT_TRUE(j.is_object() && j.contains("error")) << path << ": " << r->body;
        }
        return r->status;
    }
    std::string stateOf(const Joined& j) {
        return client->get("/v1/entries/" + j.matchId, j.token).body["entry"]["state"];
    }
    // Reads the store over a connection of its own rather than through the API, so a row left
    // behind by a refused request shows up even if no endpoint would report it.
    std::int64_t count(const std::string& table) {
        return store.connect()->run("SELECT count(*) FROM " + table).rows[0].integer(0);
    }
    // Every worker's verdict on what waits, run here.
    void verifyAll() {
        // The in-process server starts no worker of its own, so tests can look at a queued job
        // before calling this. The worker opens the same store by location and runs on the test's
        // thread, so the verdicts are in place when the call returns.
        VerificationWorker worker({.location = store.location(), .name = "test"});
        while (worker.verifyOne()) {
        }
    }
};

// The submission cases aim at a real entry and carry its owner's token, and the tournament cases
// carry the operator key. That way the body, not the caller or the id, is what gets refused.
TEST_P(ServerApiTest, BadBodiesGetAClearStatusAndWriteNothing) {
    const Joined j = join(tournamentId);
    const std::string submission = "/v1/entries/" + j.matchId + "/submission";
    struct Case {
        std::string path, body;
        int status;
        bool asOperator = false;
    };
    const std::string longName(41, 'x');
    // The status tells the kind of fault: 400 for broken JSON or wrong fields, 422 for a
    // well-formed request whose record cannot be read, 413 for size. Size is judged first: a name
    // of 41 letters gets 400, but one of 20000 gets 413. Times are compared too, so opening and
    // closing both at 9 leaves no time to play and is refused.
    const std::vector<Case> cases = {
        {"/v1/players", "{", 400},
        {"/v1/players", "[1, 2]", 400},
        {"/v1/players", R"({"name": 5})", 400},
        {"/v1/players", R"({"name": ""})", 400},
        {"/v1/players", R"({"name": ")" + longName + "\"}", 400},
        {"/v1/players", R"({"name": "a\u0007b"})", 400},
        {"/v1/players", R"({"nick": "a"})", 400},
        {"/v1/players", "{\"name\": \"" + std::string(20000, 'a') + "\"}", 413},
        {"/v1/tournaments", "{", 400, true},
        {"/v1/tournaments", R"({"name": "a"})", 400, true},
        {"/v1/tournaments", R"({"name": "a", "difficulty": "2"})", 400, true},
        {"/v1/tournaments", R"({"name": "a", "difficulty": 7})", 400, true},
        {"/v1/tournaments", R"({"name": "a", "difficulty": 1, "fee": "10"})", 400, true},
        {"/v1/tournaments", R"({"name": "a", "difficulty": 1, "practice": true, "fee": 5})", 400,
         true},
        {"/v1/tournaments", R"({"name": "a", "difficulty": 1, "practice": false})", 400, true},
        {"/v1/tournaments", R"({"name": "a", "difficulty": 1, "entrants": 0})", 400, true},
        {"/v1/tournaments", R"({"name": "a", "difficulty": 1, "entrants": 1e30})", 400, true},
        {"/v1/tournaments", R"({"name": "a", "difficulty": 1, "closes_in": 0})", 400, true},
        {"/v1/tournaments", R"({"name": "a", "difficulty": 1, "opens_in": 9, "closes_in": 9})", 400,
         true},
        {submission, "{", 400},
        {submission, R"({"score": 100, "record": "x"})", 400},
        {submission, R"({"score": "100"})", 400},
        {submission, R"({"score": "1e", "record": "x", "extra": 1})", 400},
        {submission, R"({"score": "ten", "record": "x"})", 400},
        {submission, R"({"score": "100", "record": 5})", 400},
        {submission, R"({"score": "100", "record": "not a record"})", 422},
        {submission, R"({"score": "100", "record": ")" + std::string(1100000, 'a') + "\"}", 413},
        // Past the largest body any endpoint takes: refused before it is read whole.
        {submission, std::string(3 * 1024 * 1024, ' '), 413},
    };
    // Taken after the join, which has already added a player, so the later comparison shows only
    // what the bad requests did.
    const std::int64_t players = count("players");
    for (const Case& c : cases) {
        const int status = post(c.path, c.body, c.asOperator ? key : j.token);
        // Only the first 80 characters go into the failure message, as some bodies run to
        // megabytes.
        EXPECT_EQ(status, c.status) << c.path << " " << c.body.substr(0, 80);
    }
    EXPECT_EQ(count("players"), players);
    EXPECT_EQ(count("tournaments"), 1);
    EXPECT_EQ(count("records"), 0);
    EXPECT_EQ(count("jobs"), 0);
    // After all the refused submissions the entry is still in play; a bad body does not use up the
    // player's one submission.
    EXPECT_EQ(stateOf(j), "playing");
}

// Separates three refusals: 401 when no known player or key is presented, 403 when the caller is
// known or has sent a key but may not do this, and 404 when the id or path does not exist. The 404
// cases on protected paths carry a valid token or key, as they would otherwise stop at 401 or 403.
TEST_P(ServerApiTest, CallersWithoutTheirTokenOrKeyAndUnknownIdsAreRefused) {
    const Joined mine = join(tournamentId), theirs = join(tournamentId);
    const game::MatchRecord theirRecord = play(theirs);
    struct Case {
        std::string method, path, bearer;
        int status;
    };
    const std::string other = "/v1/entries/" + theirs.matchId;
    const std::vector<Case> cases = {
        {"GET", "/v1/me", "", 401},
        {"GET", "/v1/me", std::string(64, 'a'), 401},
        {"POST", "/v1/tournaments", "", 401},
        {"POST", "/v1/tournaments", "wrong", 403},
        {"POST", "/v1/tournaments", mine.token, 403},
        {"POST", "/v1/tournaments/" + tournamentId + "/close", mine.token, 403},
        {"POST", "/v1/tournaments/" + tournamentId + "/entries", "", 401},
        {"GET", other, mine.token, 403},
        {"GET", other, "", 401},
        {"GET", "/v1/tournaments/T-0000000000000000", "", 404},
        {"GET", "/v1/tournaments/T-0000000000000000/leaderboard", "", 404},
        {"POST", "/v1/tournaments/T-0000000000000000/entries", mine.token, 404},
        {"POST", "/v1/tournaments/T-0000000000000000/close", key, 404},
        {"GET", "/v1/entries/M-0000000000000000", mine.token, 404},
        {"GET", "/v1/entries/'%20OR%201=1", mine.token, 404},
        {"GET", "/v1/nothing", "", 404},
    };
    for (const Case& c : cases) {
        httplib::Headers headers;
        if (!c.bearer.empty()) headers.emplace("Authorization", "Bearer " + c.bearer);
        // Any method other than GET is sent as a POST with an empty object. That body is no valid
        // tournament, so getting 401 or 403 for it also shows that the caller is checked before
        // the body.
        const auto r = c.method == "GET" ? raw->Get(c.path, headers)
                                         : raw->Post(c.path, headers, "{}", "application/json");
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, c.status) << c.method << " " << c.path;
        EXPECT_TRUE(json::parse(r->body, nullptr, false).contains("error")) << r->body;
    }
    // Their own record, sent by another player: refused, and theirs to send still.
    EXPECT_EQ(submitAs(mine.token, theirs.matchId, theirRecord).status, 403);
    // The refused calls must leave no trace: the entry still plays, the tournament a player tried
    // to close is open, and no second one exists. The owner can then send the very same record and
    // get 202.
    EXPECT_EQ(stateOf(theirs), "playing");
    EXPECT_EQ(client->get("/v1/tournaments/" + tournamentId).body["state"], "open");
    EXPECT_EQ(count("tournaments"), 1);
    EXPECT_EQ(submit(theirs, theirRecord).status, 202);
}

// Each record differs from the entry in one respect, so each refusal tests one check. All are
// refused on arrival with 422, before a job is queued, and the untouched record is sent last to
// show that the entry survived them.
TEST_P(ServerApiTest, RecordsThatAreNotTheEntrysOwnMatchAreRefusedAndTheEntryStillPlays) {
    const Joined j = join(tournamentId), neighbour = join(tournamentId);
    const game::MatchRecord own = play(j);

    // Both entries are in one tournament and share its seed and difficulty, so the match id is
    // what sets this record apart.
    const game::MatchRecord ofTheNeighbour = play(neighbour);
    game::MatchRecord otherSeed = play(j, j.seed + 1);
    game::MatchRecord otherDifficulty = own;
    // The Cup was created with difficulty 2, so a record that says 0 belongs to another kind of
    // match.
    otherDifficulty.match.gameParams["difficult"] = "0";
    game::MatchRecord shortClock = own;
    shortClock.matchTime_s = 20;
    game::MatchRecord tooLong = own;
    // 170000 frames at 1/60 s add about 2833 seconds, some 47 minutes, to a match whose own clock
    // is left as it was.
    for (int i = 0; i < 170000; ++i)
        tooLong.input.beginFrame(1.0 / 60);
    std::string damaged = game::MatchRecordFile::write(own);
    // Changes the first character after "frames " by its lowest bit, so a 4 would become a 5. The
    // text is altered after writing, unlike the records above, which are written out afresh after
    // their change and are therefore consistent as files.
    damaged[damaged.find("frames ") + 7] ^= 1;

    for (const game::MatchRecord* r : std::vector<const game::MatchRecord*>{
             &ofTheNeighbour, &otherSeed, &otherDifficulty, &shortClock, &tooLong}) {
        const ApiReply reply = submit(j, *r);
        EXPECT_EQ(reply.status, 422) << reply.error;
        EXPECT_FALSE(reply.error.empty());
    }
    // Posted directly because submit() writes the file itself and would produce an undamaged one.
    const ApiReply broken = client->post("/v1/entries/" + j.matchId + "/submission",
                                         {{"score", "100"}, {"record", damaged}}, j.token);
    EXPECT_EQ(broken.status, 422) << broken.error;
    EXPECT_EQ(stateOf(j), "playing");
    EXPECT_EQ(count("records"), 0);
    // 202 marks a first acceptance; had one of the refused records been kept, this would come back
    // as a retry or a conflict.
    EXPECT_EQ(submit(j, own).status, 202);
}

// A record re-signed to claim more than the match scored: taken, then rejected by the replay,
// which keeps the figure it came to.
TEST_P(ServerApiTest, ATamperedRecordIsRejectedWithTheReplayedScore) {
    const Joined honest = join(tournamentId), cheat = join(tournamentId);
    const game::MatchRecord fair = play(honest);
    game::MatchRecord tampered = play(cheat);
    // The true score has to be read before the next line overwrites it. If the match came to 1200,
    // the claim becomes 6200 and the replay must still report 1200.
    const std::int64_t played = *tampered.tally("finalscore");
    // Both tallies are raised together, and submit() takes its claim from finalscore, so the
    // record agrees with itself and with the claim. Only playing the inputs again shows the
    // difference.
    tampered.tallies["finalscore"] = tampered.tallies["score"] = played + 5000;
    ASSERT_EQ(submit(honest, fair).status, 202);
    ASSERT_EQ(submit(cheat, tampered).status, 202);
    verifyAll();

    const json good = client->get("/v1/entries/" + honest.matchId, honest.token).body["entry"];
    EXPECT_EQ(good["state"], "verified");
    // A verified entry gives its points as a number, while score and replayed are strings; the
    // comparisons below depend on that.
    EXPECT_EQ(good["points"], *fair.tally("finalscore"));
    const json bad = client->get("/v1/entries/" + cheat.matchId, cheat.token).body["entry"];
    EXPECT_EQ(bad["state"], "rejected");
    EXPECT_EQ(bad["score"], std::to_string(played + 5000));
    EXPECT_EQ(bad["replayed"], std::to_string(played));
    EXPECT_NE(bad["reason"].get<std::string>().find("replay scored"), std::string::npos);
    // A rejection finishes its job just as a verification does, so nothing stays queued to be
    // replayed again.
    EXPECT_EQ(count("jobs"), 0);
}

// A client that missed the first reply can send again: 202 the first time, 200 for the identical
// submission, 409 once the claim differs, here a score of 1 with the same record. The single job
// shows that the retry queued no second replay.
TEST_P(ServerApiTest, ARetryOfTheSameSubmissionCountsOnceAndAnotherIsRefused) {
    const Joined j = join(tournamentId);
    const game::MatchRecord record = play(j);
    EXPECT_EQ(submit(j, record).status, 202);
    EXPECT_EQ(submit(j, record).status, 200);
    EXPECT_EQ(submit(j, record, 1).status, 409);
    EXPECT_EQ(count("jobs"), 1);
    verifyAll();
    EXPECT_EQ(submit(j, record).status, 200) << "a retry after the verdict changes nothing";
    EXPECT_EQ(stateOf(j), "verified");
    const json board = client->get("/v1/tournaments/" + tournamentId + "/leaderboard").body;
    EXPECT_EQ(board["entries"].size(), 1u);
}

// The record is made before the close and would have been accepted then, so the close alone is the
// reason for the 409.
TEST_P(ServerApiTest, ASubmissionAfterTheCloseIsRefusedAndTheEntryForfeits) {
    const Joined j = join(tournamentId);
    const game::MatchRecord record = play(j);
    const ApiReply closed =
        client->post("/v1/tournaments/" + tournamentId + "/close", json::object(), key);
    ASSERT_EQ(closed.status, 200);
    // The seed revealed at the close is the one the entry was dealt when it joined.
    EXPECT_EQ(closed.body["seed"], j.seed);
    EXPECT_EQ(submit(j, record).status, 409);
    EXPECT_EQ(stateOf(j), "forfeited");
    EXPECT_EQ(count("records"), 0);
    // A newly registered player is used, so this 409 comes from the closed tournament and not from
    // having joined already.
    EXPECT_EQ(client->post("/v1/tournaments/" + tournamentId + "/entries", json::object(), player())
                  .status,
              409);
}

// Sixteen players race for three places. They are registered beforehand, so the threads compete on
// the join alone, each over a client of its own.
TEST_P(ServerApiTest, JoinsPastTheCapFromManyClientsAtOnceNeverOverfill) {
    const std::string small = create({{"name", "Small"}, {"difficulty", 0}, {"entrants", 3}});
    std::vector<std::string> tokens;
    for (int i = 0; i < 16; ++i)
        tokens.push_back(player());
    std::atomic<int> in{0}, full{0};
    std::vector<std::thread> clients;
    for (const std::string& token : tokens) {
        clients.emplace_back([&, token] {
            ApiClient own(client->url());
            const int status =
                own.post("/v1/tournaments/" + small + "/entries", json::object(), token).status;
            if (status == 201) ++in;
            if (status == 409) ++full;
        });
    }
    for (std::thread& c : clients)
        c.join();
    // 3 + 13 accounts for all 16 requests, so a join that failed in some other way, such as a
    // server error under contention, would make one of the sums fall short.
    EXPECT_EQ(in.load(), 3);
    EXPECT_EQ(full.load(), 13);
    const json t = client->get("/v1/tournaments/" + small).body;
    // The tournament's own count and the entries listed are compared separately, since a lost
    // update could leave them disagreeing.
    EXPECT_EQ(t["entrants"], 3);
    EXPECT_EQ(client->get("/v1/tournaments/" + small + "/leaderboard").body["entries"].size(), 3u);
}

// The fee of 101 is one coin more than the 100 a player starts with. The refusal must take neither
// the coins nor a place.
TEST_P(ServerApiTest, APaidEntryBeyondTheBalanceIsRefusedWithA402) {
    const std::string dear = create({{"name", "Dear"}, {"difficulty", 0}, {"fee", 101}});
    const std::string token = player();
    EXPECT_EQ(client->post("/v1/tournaments/" + dear + "/entries", json::object(), token).status,
              402);
    EXPECT_EQ(client->get("/v1/me", token).body["balance"], 100);
    EXPECT_EQ(client->get("/v1/tournaments/" + dear).body["entrants"], 0);
}

// Runs each test once on SQLite and once on PostgreSQL, so both stores are held to the same
// answers.
INSTANTIATE_TEST_SUITE_P(Stores, ServerApiTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         testing::kindName);

}  // namespace
}  // namespace tournament
