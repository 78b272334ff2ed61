// A finished tournament match is never lost on its way to the platform: while the server cannot
// be reached its score and record wait in a file, and the next start sends them; a submission
// the server refuses for good is not kept to be refused again.
#include "tournament/client/SubmissionQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "InProcessServer.h"
#include "TestStores.h"
#include "app/commands/SimulateCommand.h"
#include "platform/log/Log.h"
#include "record/MatchRecordFile.h"
#include "tournament/ModelJson.h"
#include "tournament/client/ApiClient.h"
#include "tournament/client/ServerPlatform.h"

namespace tournament {
namespace {

namespace fs = std::filesystem;
using testing::InProcessServer;
using testing::StoreKind;
using testing::TestStore;

using Kind = SubmissionQueue::Status::Kind;

class SubmissionQueueTest : public ::testing::Test {
  protected:
    engine::CaptureLog log;
    TestStore store{StoreKind::Sqlite};
    std::unique_ptr<InProcessServer> server = std::make_unique<InProcessServer>(store.location());
    fs::path folder = fs::temp_directory_path() / ("quillmere-queue-" + randomHex(4));
    std::string url = server->url;
    std::string tournamentId;

    void SetUp() override {
        ASSERT_FALSE(url.empty());
        const ApiReply made = ApiClient(url).post(
            "/v1/tournaments", {{"name", "Cup"}, {"difficulty", 2}, {"practice", true}},
            server->key);
        ASSERT_EQ(made.status, 201) << made.error;
        tournamentId = made.body["id"];
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Joins as a new player and plays the entry headless: its id, score and record.
    struct Played {
        std::string token, matchId, score, record;
    };
    Played play() {
        auto platform = std::make_shared<ServerPlatform>(url, "");
        platform->join(
            tournamentId, [](const DealtEntry&) {}, [](std::string r) { FAIL() << r; });
        platform->settle();
        const DealtEntry dealt = *platform->dealt();
        platform->beginMatch();
        game::MatchRecord record;
        game::simulateMatch({.seed = dealt.seed,
                             .difficulty = 2,
                             .bot = "fast",
                             .practice = true,
                             .platform = platform,
                             .matchId = dealt.entry.matchId},
                            &record);
        return {.token = platform->token(),
                .matchId = dealt.entry.matchId,
                .score = std::to_string(*record.tally("finalscore")),
                .record = game::MatchRecordFile::write(record)};
    }
    std::optional<Entry> entryOf(const Played& p) {
        const ApiReply reply = ApiClient(url).get("/v1/entries/" + p.matchId, p.token);
        if (!reply.ok()) return std::nullopt;
        return entryFromJson(reply.body.value("entry", nlohmann::ordered_json()));
    }
};

TEST_F(SubmissionQueueTest, AScoreTheServerCouldNotTakeIsKeptAndSentAtTheNextStart) {
    const Played p = play();
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    server.reset();  // the platform goes down as the match ends
    {
        ServerPlatform platform(url, p.token);
        SubmissionQueue queue(platform, url, folder);
        queue.send(p.matchId, p.score, p.record);
        platform.settle();
        ASSERT_TRUE(queue.status(p.matchId));
        EXPECT_EQ(queue.status(p.matchId)->kind, Kind::Kept) << queue.status(p.matchId)->reason;
    }
    EXPECT_TRUE(fs::exists(SubmissionQueue::fileFor(folder, p.matchId)));

    server = std::make_unique<InProcessServer>(store.location(), port);
    ASSERT_EQ(server->url, url);
    ServerPlatform platform(url, p.token);
    SubmissionQueue queue(platform, url, folder);
    EXPECT_EQ(queue.resendKept(), 1);
    platform.settle();
    ASSERT_TRUE(queue.status(p.matchId));
    EXPECT_EQ(queue.status(p.matchId)->kind, Kind::Sent) << queue.status(p.matchId)->reason;
    EXPECT_FALSE(fs::exists(SubmissionQueue::fileFor(folder, p.matchId)));
    const auto entry = entryOf(p);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->state, EntryState::Submitted);
    EXPECT_EQ(entry->score, p.score);
    // Sent once: a later start has nothing left to send.
    EXPECT_EQ(SubmissionQueue(platform, url, folder).resendKept(), 0);
}

TEST_F(SubmissionQueueTest, ARefusedScoreIsNotKeptAndAnotherServersWaitsForIt) {
    const Played p = play();
    {
        // Kept for another server, out of reach: this one leaves it for a run on that one.
        const std::string other = "http://127.0.0.1:1";
        ServerPlatform away(other, p.token);
        SubmissionQueue elsewhere(away, other, folder);
        elsewhere.send(p.matchId, p.score, p.record);
        away.settle();
    }
    ServerPlatform platform(url, p.token);
    SubmissionQueue queue(platform, url, folder);
    EXPECT_EQ(queue.resendKept(), 0);
    EXPECT_TRUE(fs::exists(SubmissionQueue::fileFor(folder, p.matchId)));
    fs::remove(SubmissionQueue::fileFor(folder, p.matchId));

    // A record of another match is the server's final no.
    queue.send(p.matchId, p.score, "not a record");
    platform.settle();
    ASSERT_TRUE(queue.status(p.matchId));
    EXPECT_EQ(queue.status(p.matchId)->kind, Kind::Refused);
    EXPECT_FALSE(fs::exists(SubmissionQueue::fileFor(folder, p.matchId)));

    // A match id that is no id (a server's answer gone wrong) names no file and no request path.
    const std::string escape = "../../M-escape";
    queue.send(escape, p.score, p.record);
    platform.settle();
    ASSERT_TRUE(queue.status(escape));
    EXPECT_EQ(queue.status(escape)->kind, Kind::Refused);
    EXPECT_FALSE(fs::exists(SubmissionQueue::fileFor(folder, escape)));
}

}  // namespace
}  // namespace tournament
