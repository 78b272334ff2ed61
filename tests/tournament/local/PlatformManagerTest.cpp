// The local platform's manager and screens: one lobby however often play is pressed, a match
// dealt from a fresh seed with the lobby's choices, the results screen on the way back and then
// the menu; the platform's own levels kept in its database.
#include "tournament/local/PlatformManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "card/KeyboardPlay.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/crypto/Sha256.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/services/Downloads.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "support/TempAssets.h"
#include "tournament/local/LocalPlatform.h"
#include "tournament/local/PlatformLevels.h"
#include "tournament/screens/FairPlayPanel.h"

namespace tournament {
namespace {

class PlatformManagerTest : public ::testing::Test {
  protected:
    engine::CaptureLog log;
    engine::Engine engine{[] {
        engine::EngineConfig config;
        auto services = std::make_unique<engine::Services>(engine::Services::recording());
        services->platform = std::make_unique<LocalPlatform>();
        config.services = std::move(services);
        return config;
    }()};
    engine::HeadlessRunner runner{engine};
    LocalPlatform& platform = dynamic_cast<LocalPlatform&>(*engine.services().platform);
    int menus = 0, matches = 0;

    void SetUp() override {
        engine.scenes().add("Menu", [this](engine::Scene& s) {
            ++menus;
            s.create({.name = "MenuThing"});
        });
        engine.scenes().add("PlumoraScene", [this](engine::Scene&) { ++matches; });
        engine.scenes().load("Menu");
        engine.scene().create({.name = "PlatformManager"}).add<PlatformManager>();
    }
    void step(int frames = 1) { runner.run(frames, 1.0 / 60); }
    bool press(const char* name) {
        engine::SceneObject* o = engine.scene().find(name);
        if (o == nullptr) return false;
        engine.input().click(o->get<engine::RectTransform>()->worldCenter());
        step();
        return true;
    }
    const std::string& current() { return engine.scenes().currentName(); }
    void keys(std::initializer_list<engine::Key> presses) {
        for (engine::Key k : presses) {
            engine.input().keyDown(k);
            step();
        }
    }
    // The control the keyboard's ring is on.
    std::string focused() {
        const auto* play = engine.scene().findObjectOfType<game::KeyboardPlay>();
        const engine::Button* b = play ? play->tabFocus() : nullptr;
        return b ? b->object().name() : "";
    }
};

TEST_F(PlatformManagerTest, PlayPressedTwiceInAFrameOpensOneLobby) {
    engine.scenes().add("Twice", [](engine::Scene&) {});
    // Both presses inside one frame, as two clicks queued together would make them.
    struct Presser : engine::Component {
        void onUpdate() override {
            if (done) return;
            done = true;
            engine().services().platform->launch();
            engine().services().platform->launch();
        }
        bool done = false;
    };
    engine.scene().create({.name = "Presser"}).add<Presser>();
    const int loads = engine.scenes().loadCount();
    step(2);
    EXPECT_EQ(current(), "PlatformLobby");
    EXPECT_EQ(engine.scenes().loadCount(), loads + 1);
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "The lobby is already opening"));
    platform.launch();  // and from inside the lobby, nothing either
    step();
    EXPECT_EQ(engine.scenes().loadCount(), loads + 1);
}

TEST_F(PlatformManagerTest, TheLobbysChoicesDealAMatchFromAFreshSeed) {
    platform.launch();
    ASSERT_EQ(current(), "PlatformLobby");
    step();
    ASSERT_TRUE(press("PaidButton"));
    ASSERT_TRUE(press("Difficulty3"));
    ASSERT_TRUE(press("StartButton"));
    EXPECT_EQ(current(), "PlumoraScene");
    EXPECT_EQ(matches, 1);
    EXPECT_TRUE(platform.inMatch());
    const engine::MatchInfo info = platform.currentMatch();
    EXPECT_FALSE(info.isPractice());
    EXPECT_EQ(info.gameParams.at("difficult"), "3");
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Match seed " + std::to_string(platform.seed())));

    const uint64_t first = platform.seed();
    platform.returnToPlatform();
    step();
    platform.launch();
    step();
    ASSERT_TRUE(press("PracticeButton"));
    ASSERT_TRUE(press("StartButton"));
    EXPECT_NE(platform.seed(), first);
    EXPECT_TRUE(platform.currentMatch().isPractice());
    EXPECT_EQ(platform.currentMatch().gameParams.at("difficult"), "1");
}

TEST_F(PlatformManagerTest, ReturningShowsTheResultsThenContinueLoadsTheMenu) {
    platform.launch();
    step();
    press("StartButton");
    platform.submitScore(
        "1250", [] {}, [](std::string) {});
    platform.returnToPlatform();
    EXPECT_FALSE(platform.inMatch());
    step();
    ASSERT_EQ(current(), "PlatformResults");
    bool scoreShown = false;
    std::vector<engine::Label*> labels;
    for (engine::SceneObject* root : engine.scene().roots())
        root->getAllInChildren(labels);
    for (engine::Label* l : labels)
        scoreShown = scoreShown || l->text() == "1250";
    EXPECT_TRUE(scoreShown);
    const int menusBefore = menus;
    ASSERT_TRUE(press("ContinueButton"));
    EXPECT_EQ(current(), "Menu");
    EXPECT_EQ(menus, menusBefore + 1);
}

// Mended: the results said "Score received" for a score still refused when its player left.
TEST_F(PlatformManagerTest, TheResultsSayWhatBecameOfTheScore) {
    const auto shown = [this](const std::string& text) {
        std::vector<engine::Label*> labels;
        for (engine::SceneObject* root : engine.scene().roots())
            root->getAllInChildren(labels);
        for (engine::Label* l : labels)
            if (l->text() == text) return true;
        return false;
    };
    TempAssets dir;
    platform.useLedger(Ledger::open(dir.root() / "platform.sqlite3"));
    platform.failNextSubmissions(1);
    platform.launch();
    step();
    press("StartButton");
    platform.submitScore("1250", {}, {});
    platform.returnToPlatform();
    step();
    ASSERT_EQ(current(), "PlatformResults");
    EXPECT_TRUE(shown("Not sent yet: kept for the next start"));
    EXPECT_FALSE(shown("Score received"));

    ASSERT_TRUE(press("ContinueButton"));
    platform.launch();
    step();
    press("StartButton");
    platform.submitScore("900", {}, {});
    platform.returnToPlatform();
    step();
    EXPECT_TRUE(shown("Score received"));
}

TEST_F(PlatformManagerTest, TheFairPlayPanelShowsTheCommitmentAndTheResultsRevealSeedAndId) {
    // A stand-in that leaves the seed out, so the lobby can be seen not to show it.
    platform.setSeedCommitter(
        [](uint64_t, const std::string& id) { return engine::sha256Hex(id); });
    const auto shown = [this](const std::string& part) {
        std::vector<engine::Label*> labels;
        for (engine::SceneObject* root : engine.scene().roots())
            root->getAllInChildren(labels);
        for (engine::Label* l : labels)
            if (l->text().find(part) != std::string::npos) return true;
        return false;
    };
    platform.launch();
    step();
    const DealtMatch next = platform.dealNextMatch();
    const std::string commitment = FairPlayPanel::groupedCommitment(next.commitment);
    // The main view shows no hashes: they wait behind the fair-play panel.
    EXPECT_FALSE(shown(next.commitment.substr(0, 8)));
    ASSERT_TRUE(press("FairPlayButton"));
    EXPECT_TRUE(shown(commitment));
    EXPECT_TRUE(shown(next.id));
    EXPECT_TRUE(shown("quillmere verify-seed"));
    // The seed itself stays hidden until the match is over.
    EXPECT_FALSE(shown(std::to_string(next.seed)));
    // The panel shields the lobby: START MATCH takes no tap until it closes.
    ASSERT_TRUE(press("StartButton"));
    EXPECT_EQ(current(), "PlatformLobby");
    ASSERT_TRUE(press("FairPlayClose"));
    EXPECT_FALSE(shown(commitment));
    ASSERT_TRUE(press("StartButton"));
    EXPECT_EQ(platform.seed(), next.seed);
    platform.submitScore("900", {}, {});
    platform.returnToPlatform();
    step();
    ASSERT_EQ(current(), "PlatformResults");
    EXPECT_FALSE(shown(std::to_string(next.seed)));
    ASSERT_TRUE(press("FairPlayButton"));
    EXPECT_TRUE(shown(std::to_string(next.seed)));
    EXPECT_TRUE(shown(next.id));
    EXPECT_TRUE(shown(commitment));
    EXPECT_EQ(platform.matchLedger().all().at(0).commitment, next.commitment);
}

TEST_F(PlatformManagerTest, TheLobbyListsRecentMatchesFromItsProvider) {
    PlatformManager::instance->recentMatches = [] {
        return std::vector<RecentMatch>{{.seed = 42,
                                         .difficulty = 2,
                                         .practice = true,
                                         .startTime = "2026-12-23 21:00",
                                         .scoreText = "980",
                                         .outcome = "accepted"}};
    };
    platform.launch();
    step();
    std::vector<engine::Label*> labels;
    for (engine::SceneObject* root : engine.scene().roots())
        root->getAllInChildren(labels);
    bool listed = false;
    for (engine::Label* l : labels)
        listed = listed || l->text().find("980") != std::string::npos;
    EXPECT_TRUE(listed);
}

TEST_F(PlatformManagerTest, TheLobbyAndTheResultsAnswerTheKeyboardAlone) {
    using engine::Key;
    platform.launch();
    step();
    // The ring starts on the main control; the arrows go to the nearest control that way.
    EXPECT_EQ(focused(), "StartButton");
    keys({Key::Up});
    EXPECT_EQ(focused(), "Difficulty1");
    keys({Key::Left});
    EXPECT_EQ(focused(), "Difficulty0");
    keys({Key::Left});  // nothing further left: the ring stays
    EXPECT_EQ(focused(), "Difficulty0");
    keys({Key::Space, Key::Up, Key::Right, Key::Enter});  // Easy, then paid entry
    EXPECT_EQ(focused(), "PaidButton");
    // Down to the bottom row: the fair-play panel opens on its CLOSE, which is all Tab reaches.
    keys({Key::Down, Key::Down, Key::Down});
    EXPECT_EQ(focused(), "FairPlayButton");
    keys({Key::Enter});
    EXPECT_EQ(focused(), "FairPlayClose");
    keys({Key::Tab, Key::Tab});
    EXPECT_EQ(focused(), "FairPlayClose");
    // Escape closes the panel first, with the ring back where it was, then leaves the lobby.
    keys({Key::Escape});
    EXPECT_EQ(current(), "PlatformLobby");
    EXPECT_EQ(focused(), "FairPlayButton");
    keys({Key::Up, Key::Enter});
    EXPECT_EQ(current(), "PlumoraScene");
    EXPECT_FALSE(platform.currentMatch().isPractice());
    EXPECT_EQ(platform.currentMatch().gameParams.at("difficult"), "0");

    platform.submitScore("700", {}, {});
    platform.returnToPlatform();
    step();
    ASSERT_EQ(current(), "PlatformResults");
    EXPECT_EQ(focused(), "ContinueButton");
    keys({Key::Enter});
    EXPECT_EQ(current(), "Menu");

    platform.launch();
    step();
    keys({Key::Escape});
    EXPECT_EQ(current(), "Menu");
}

TEST_F(PlatformManagerTest, TheResultsGoOnByThemselvesUnlessKeysKeepThem) {
    platform.launch();
    step();
    press("StartButton");
    platform.submitScore("700", {}, {});
    platform.returnToPlatform();
    step();
    ASSERT_EQ(current(), "PlatformResults");
    step(60 * 40);
    keys({engine::Key::Tab});  // someone is reading: the wait starts again
    step(60 * 40);
    EXPECT_EQ(current(), "PlatformResults");
    step(60 * 6);
    EXPECT_EQ(current(), "Menu");
}

TEST_F(PlatformManagerTest, ALaterManagerDestroysItselfAndTheFirstStaysAcrossScenes) {
    PlatformManager* first = PlatformManager::instance.get();
    engine.scene().create({.name = "Second"}).add<PlatformManager>();
    step();
    EXPECT_EQ(PlatformManager::instance.get(), first);
    EXPECT_EQ(engine.scene().find("Second"), nullptr);
    engine.scenes().load("Menu");
    EXPECT_EQ(PlatformManager::instance.get(), first);
    platform.launch();
    EXPECT_EQ(current(), "PlatformLobby");
}

// With the ledger in a file, as a player's run keeps it.
class PlatformManagerLedgerTest : public PlatformManagerTest {
  protected:
    TempAssets dir;
    std::filesystem::path ledgerFile = dir.root() / "platform.sqlite3";
    engine::RecordingDownloads& downloads =
        dynamic_cast<engine::RecordingDownloads&>(*engine.services().downloads);

    void SetUp() override {
        platform.useLedger(Ledger::open(ledgerFile));
        PlatformManagerTest::SetUp();
    }
    void playTo(const std::string& score) {
        platform.launch();
        step();
        ASSERT_TRUE(press("StartButton"));
        platform.submitScore(score, {}, {});
    }
};

// The browser's files sit inside its storage, out of the player's reach: the results offer the
// match's record and the ledger is exportable, and a later match without a record must not
// offer the earlier one's as its own.
TEST_F(PlatformManagerLedgerTest, TheResultsOfferThisMatchsRecordAndTheLedgerIsExportable) {
    EXPECT_EQ(downloads.exportables(), std::vector<std::filesystem::path>{ledgerFile});
    playTo("1250");
    const std::string id = platform.dealtMatch().id;
    ASSERT_TRUE(platform.attachRecord("the match's record"));
    platform.returnToPlatform();
    step();
    ASSERT_EQ(current(), "PlatformResults");
    ASSERT_TRUE(downloads.offered());
    EXPECT_EQ(downloads.offered()->fileName, "quillmere-" + id + ".rec");
    EXPECT_EQ(downloads.offered()->bytes, "the match's record");
    ASSERT_TRUE(press("ContinueButton"));
    EXPECT_FALSE(downloads.offered());

    playTo("900");
    platform.returnToPlatform();
    step();
    ASSERT_EQ(current(), "PlatformResults");
    EXPECT_FALSE(downloads.offered());
}

TEST(PlatformLevelsTest, LevelsLiveInThePlatformsDatabaseAcrossRuns) {
    TempAssets dir;
    const std::filesystem::path file = dir.root() / "platform.sqlite3";
    {
        PlatformLevels levels(file);
        EXPECT_EQ(levels.music(), 1);
        levels.setMusic(0.35f);
        levels.setSfx(2.0f);  // clamped
    }
    PlatformLevels again(file);
    EXPECT_NEAR(again.music(), 0.35f, 1e-5);
    EXPECT_EQ(again.sfx(), 1);
    LocalPlatform platform;
    platform.useLevels(std::move(again));
    EXPECT_NEAR(platform.getMusicVolume(), 0.35f, 1e-5);
    platform.setSfxVolume(-1);
    EXPECT_EQ(PlatformLevels(file).sfx(), 0);
}

}  // namespace
}  // namespace tournament
