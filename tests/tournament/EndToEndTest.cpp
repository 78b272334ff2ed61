// The platform as its operators and players meet it: the built binary's `serve` on each store,
// `tournament` to create, close and rank, `simulate --platform` for six bots (two of each), one
// entry with a re-signed record that claims more, one left mid-match, a worker that dies holding
// an entry, and the server killed and started again twice on the way. At the end every entry is
// where it belongs, each verified score is what `quillmere replay` makes of its record, and the
// revealed seed checks out with `verify-seed`.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <thread>

#include "TestStores.h"
#include "app/commands/SimulateCommand.h"
#include "platform/log/Log.h"
#include "record/MatchRecordFile.h"
#include "tournament/SeedRules.h"
#include "tournament/client/ApiClient.h"
#include "tournament/server/TournamentStore.h"
#include "tournament/server/VerificationWorker.h"

namespace tournament {
namespace {

using nlohmann::json;
using testing::StoreKind;
using testing::TestStore;
namespace fs = std::filesystem;

struct CommandRun {
    int code = -1;
    std::string out;
};

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `quillmere ARGS`, its standard output kept and its log dropped.
CommandRun quillmere(const std::string& args, const fs::path& scratch) {
    const fs::path out = scratch / ("out-" + randomHex(4));
    const std::string command = quoted(QUILLMERE_BINARY) + " " + args + " > " +
                                quoted(out.string()) + " 2>>" +
                                quoted((scratch / "commands.log").string());
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    CommandRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                 std::string(std::istreambuf_iterator<char>(in), {})};
    fs::remove(out);
    return r;
}

// `quillmere serve` in a process of its own, on any free port.
class Server {
  public:
    Server(const std::string& db, const fs::path& scratch, int workers) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const std::string log = (scratch / "serve.log").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            std::freopen(log.c_str(), "a", stderr);
            const std::string key = (scratch / "operator.key").string();
            const std::string count = std::to_string(workers);
            ::execl(QUILLMERE_BINARY, "quillmere", "serve", "--db", db.c_str(), "--port", "0",
                    "--workers", count.c_str(), "--lease", "1", "--threads", "8",
                    "--operator-key-file", key.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::FILE* first = ::fdopen(fds[0], "r");
        char line[512] = {};
        if (std::fgets(line, sizeof line, first) != nullptr) {
            const json started = json::parse(line, nullptr, false);
            if (started.is_object() && started.contains("serving")) url_ = started["serving"];
        }
        std::fclose(first);
        EXPECT_FALSE(url_.empty()) << "the server did not start; see " << log;
    }
    ~Server() { stop(SIGTERM); }
    // SIGKILL: the server dies where it stands, its workers with it.
    void stop(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    const std::string& url() const { return url_; }

  private:
    pid_t pid_ = -1;
    std::string url_;
};

class EndToEndTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    engine::CaptureLog log;
    TestStore store{GetParam()};
    fs::path scratch = store.scratch();

    // Bots entering at once, each with its record kept: match id -> record file.
    std::map<std::string, fs::path> playBots(const std::string& url, const std::string& id,
                                             const std::vector<std::string>& bots) {
        std::vector<std::future<CommandRun>> runs;
        std::vector<fs::path> files;
        for (const std::string& bot : bots) {
            files.push_back(scratch / ("bot-" + randomHex(4) + ".rec"));
            runs.push_back(std::async(std::launch::async, [=, this] {
                return quillmere("simulate --platform " + url + " --tournament " + id + " --bot " +
                                     bot + " --record " + quoted(files.back().string()),
                                 scratch);
            }));
        }
        std::map<std::string, fs::path> played;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const CommandRun r = runs[i].get();
            EXPECT_EQ(r.code, 0) << r.out;
            const json result = json::parse(r.out, nullptr, false);
            if (!result.is_object()) continue;
            EXPECT_EQ(result["platform"]["state"], "submitted");
            played[result["platform"]["match_id"]] = files[i];
        }
        return played;
    }
    json leaderboard(const std::string& url, const std::string& id) {
        const CommandRun r =
            quillmere("tournament leaderboard " + id + " --platform " + url, scratch);
        EXPECT_EQ(r.code, 0);
        json lines = json::array();
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(json::parse(line));
        return lines;
    }
    // Polls until no entry waits for a worker (a minute at most: the machine may be busy).
    json verified(const std::string& url, const std::string& id) {
        json board;
        for (int i = 0; i < 600; ++i) {
            board = leaderboard(url, id);
            bool waiting = false;
            for (const json& line : board)
                waiting = waiting || line["state"] == "submitted";
            if (!waiting) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return board;
    }
};

TEST_P(EndToEndTest, SixBotsATamperedRecordAndAForfeitSurviveTwoRestarts) {
    // HTTP only at first: the submissions wait in the queue for workers to come.
    auto server = std::make_unique<Server>(store.location(), scratch, 0);
    ASSERT_FALSE(server->url().empty());
    const std::string key = "--operator-key-file " + quoted((scratch / "operator.key").string());
    const CommandRun created =
        quillmere("tournament create --platform " + server->url() + " " + key +
                      " --name 'Friday Cup' --difficulty 2 --fee 10 "
                      "--entrants 20 --closes-in 600",
                  scratch);
    ASSERT_EQ(created.code, 0);
    const json tournament = json::parse(created.out);
    const std::string id = tournament["id"];
    const std::string commitment = tournament["commitment"];
    EXPECT_TRUE(tournament["seed"].is_null()) << "the seed stays secret until the close";

    std::map<std::string, fs::path> records =
        playBots(server->url(), id, {"careful", "fast", "sloppy"});
    ASSERT_EQ(records.size(), 3u);

    // A player who re-signs the record to claim 5000 more, and one who leaves mid-match.
    ApiClient api(server->url());
    const auto joinAs = [&](const std::string& name) {
        const std::string token = api.post("/v1/players", {{"name", name}}).body["token"];
        const ApiReply joined =
            api.post("/v1/tournaments/" + id + "/entries", json::object(), token);
        EXPECT_EQ(joined.status, 201) << joined.error;
        return std::make_pair(token, joined.body);
    };
    const auto [cheatToken, cheat] = joinAs("cheat");
    game::MatchRecord tampered;
    game::simulateMatch({.seed = cheat["seed"],
                         .difficulty = 2,
                         .bot = "careful",
                         .matchId = cheat["entry"]["match_id"]},
                        &tampered);
    const std::int64_t played = *tampered.tally("finalscore");
    tampered.tallies["finalscore"] = tampered.tallies["score"] = played + 5000;
    const std::string cheatMatch = cheat["entry"]["match_id"];
    ASSERT_EQ(api.post("/v1/entries/" + cheatMatch + "/submission",
                       {{"score", std::to_string(played + 5000)},
                        {"record", game::MatchRecordFile::write(tampered)}},
                       cheatToken)
                  .status,
              202);
    const std::string leftMatch = joinAs("gone").second["entry"]["match_id"];

    // A worker that takes an entry and dies with the server, mid-replay.
    const auto db = store.connect();
    const auto held = TournamentStore(*db).claim("dead-worker", nowMs(), 1500);
    ASSERT_TRUE(held);
    server->stop(SIGKILL);

    server = std::make_unique<Server>(store.location(), scratch, 2);
    ASSERT_FALSE(server->url().empty());
    const auto more = playBots(server->url(), id, {"careful", "fast", "sloppy"});
    records.insert(more.begin(), more.end());
    ASSERT_EQ(records.size(), 6u);
    verified(server->url(), id);
    EXPECT_FALSE(TournamentStore(*db).finish(*held, {.agrees = true, .replayed = "1"}, nowMs()))
        << "the dead worker's lease was taken over; its verdict must not count";

    const CommandRun closed =
        quillmere("tournament close " + id + " --platform " + server->url() + " " + key, scratch);
    ASSERT_EQ(closed.code, 0);
    const std::uint64_t seed = json::parse(closed.out)["seed"];
    const json before = verified(server->url(), id);
    server->stop(SIGKILL);
    server = std::make_unique<Server>(store.location(), scratch, 1);
    const json board = leaderboard(server->url(), id);
    EXPECT_EQ(board, before) << "a restart loses nothing";

    ASSERT_EQ(board.size(), 8u);
    std::optional<std::int64_t> last;
    int verifiedCount = 0;
    for (const json& line : board) {
        const std::string match = line["match_id"];
        if (line["state"] == "verified") {
            ++verifiedCount;
            const std::int64_t score = line["score"];
            // Two bots of a kind play the same seed alike: equal scores share a place.
            int above = 0;
            for (const json& other : board)
                above += other["state"] == "verified" && other["score"].get<std::int64_t>() > score;
            EXPECT_EQ(line["place"], above + 1) << line;
            if (last) {
                EXPECT_LE(score, *last) << "in score order";
            }
            last = score;
            ASSERT_TRUE(records.count(match)) << match;
            const CommandRun replay =
                quillmere("replay " + quoted(records[match].string()), scratch);
            EXPECT_EQ(replay.code, 0);
            EXPECT_EQ(json::parse(replay.out)["finalscore"], score);
        } else if (match == cheatMatch) {
            EXPECT_EQ(line["state"], "rejected");
            EXPECT_EQ(line["replayed"], std::to_string(played));
        } else {
            EXPECT_EQ(match, leftMatch);
            EXPECT_EQ(line["state"], "forfeited");
            EXPECT_EQ(line["score"], 0);
        }
    }
    EXPECT_EQ(verifiedCount, 6);
    // The eight fees go to the best verified score, shared by those who tie for it.
    std::int64_t paid = 0;
    for (const json& line : board) {
        paid += line["prize"].get<std::int64_t>();
        if (line["prize"] > 0) {
            EXPECT_EQ(line["place"], 1) << line;
        }
    }
    EXPECT_EQ(paid, 80);
    EXPECT_GT(board[0]["prize"], 0);
    const CommandRun check = quillmere("verify-seed --seed " + std::to_string(seed) +
                                           " --match-id " + id + " --commitment " + commitment,
                                       scratch);
    EXPECT_EQ(check.code, 0) << check.out;
}

INSTANTIATE_TEST_SUITE_P(Stores, EndToEndTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         testing::kindName);

}  // namespace
}  // namespace tournament
