// The window on a platform server, as a player with `--platform URL` meets it: the road's pilot
// opens the server's lobby, enters the open tournament (paying its fee), plays the dealt seed,
// sends its score with the record, sees the results and goes back to the menu. The server then
// verifies the window's entry by replaying that record, beside two rivals played headless.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "InProcessServer.h"
#include "TestStores.h"
#include "tournament/SeedRules.h"
#include "tournament/client/ApiClient.h"
#include "tournament/server/VerificationWorker.h"

namespace tournament {
namespace {

namespace fs = std::filesystem;
using testing::StoreKind;
using testing::TestStore;

class ServerWindowTest : public ::testing::Test {
  protected:
    TestStore store{StoreKind::Sqlite};
    testing::InProcessServer server{store.location()};
    fs::path dir = fs::temp_directory_path() / ("quillmere-server-window-" + randomHex(4));

    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
        ASSERT_FALSE(server.url.empty());
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // `quillmere ARGS` with its output in `log`; its exit code.
    int quillmere(const std::string& args) {
        const fs::path out = dir / "out.txt";
        const std::string command = "cd '" + dir.string() +
                                    "' && SDL_AUDIODRIVER=dummy QUILLMERE_ART_CACHE=art '" +
                                    QUILLMERE_BINARY + "' " + args + " > out.txt 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(out);
        log = std::string(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log;
};

TEST_F(ServerWindowTest, TheRoadEntersATournamentPlaysItsSeedAndItsRecordVerifies) {
    ApiClient operatorClient(server.url);
    const ApiReply made = operatorClient.post(
        "/v1/tournaments",
        {{"name", "Window Cup"}, {"difficulty", 1}, {"fee", 10}, {"entrants", 8}}, server.key);
    ASSERT_EQ(made.status, 201) << made.error;
    const std::string id = made.body["id"];
    for (const char* bot : {"careful", "sloppy"})
        ASSERT_EQ(quillmere("simulate --platform " + server.url + " --tournament " + id +
                            " --bot " + bot),
                  0)
            << log;

    const fs::path prefs = dir / "player" / "prefs.sqlite3";
    ASSERT_EQ(quillmere("--platform " + server.url +
                        " --autoplay --bot fast --matches 1 --fixed-step --prefs '" +
                        prefs.string() + "'"),
              0)
        << log;
    EXPECT_NE(log.find("Joined tournament " + id), std::string::npos) << log;
    EXPECT_NE(log.find("The platform's results show"), std::string::npos) << log;
    EXPECT_NE(log.find("The platform took the score of match"), std::string::npos) << log;
    EXPECT_NE(log.find("The App is launched  2Times"), std::string::npos)
        << "the results went back to the menu\n"
        << log;
    // The server has the score: nothing waits for a later start.
    EXPECT_TRUE(fs::is_empty(prefs.parent_path() / "platform-submissions"));

    VerificationWorker worker({.location = store.location(), .name = "test"});
    while (worker.verifyOne()) {
    }
    const ApiReply board = operatorClient.get("/v1/tournaments/" + id + "/leaderboard");
    ASSERT_TRUE(board.ok()) << board.error;
    ASSERT_EQ(board.body["entries"].size(), 3u) << board.body.dump();
    int windows = 0;
    for (const auto& line : board.body["entries"]) {
        EXPECT_EQ(line["state"], "verified") << line.dump();
        if (line["name"] != "player") continue;  // the window's
        ++windows;
        EXPECT_EQ(line["replayed"], line["claimed"]) << line.dump();
    }
    EXPECT_EQ(windows, 1) << board.body.dump();
    EXPECT_EQ(board.body["tournament"]["entrants"], 3);
    EXPECT_EQ(board.body["tournament"]["prize_pool"], 30);
}

}  // namespace
}  // namespace tournament
