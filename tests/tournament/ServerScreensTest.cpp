// A platform server's screens in a headless engine: the lobby lists the open tournaments in words
// once the server has answered, the keyboard alone chooses one and enters it (its fee paid, its
// seed dealt), and the results show the entry on the tournament's leaderboard.
#include "tournament/client/ServerPlatformManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "InProcessServer.h"
#include "TestStores.h"
#include "card/KeyboardPlay.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tournament/client/ApiClient.h"
#include "tournament/client/ServerPlatform.h"

namespace tournament {
namespace {

using engine::Key;
using testing::StoreKind;
using testing::TestStore;

class ServerScreensTest : public ::testing::Test {
  protected:
    engine::CaptureLog log;
    TestStore store{StoreKind::Sqlite};
    testing::InProcessServer server{store.location()};
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessRunner> runner;
    ServerPlatform* platform = nullptr;

    // The game on the platform at `url`, in its menu with the server's manager.
    void start(const std::string& url) {
        engine::EngineConfig config;
        auto services = std::make_unique<engine::Services>(engine::Services::recording());
        auto adapter = std::make_unique<ServerPlatform>(url, "");
        platform = adapter.get();
        services->platform = std::move(adapter);
        config.services = std::move(services);
        engine = std::make_unique<engine::Engine>(std::move(config));
        runner = std::make_unique<engine::HeadlessRunner>(*engine);
        engine->scenes().add("Menu", [](engine::Scene& s) { s.create({.name = "MenuThing"}); });
        engine->scenes().add("PlumoraScene", [](engine::Scene&) {});
        engine->scenes().load("Menu");
        engine->scene().create({.name = "PlatformManager"}).add<ServerPlatformManager>();
        step();
        platform->launch();
        step();
    }
    void SetUp() override { ASSERT_FALSE(server.url.empty()); }
    std::string create(const nlohmann::json& tournament) {
        const ApiReply made = ApiClient(server.url).post("/v1/tournaments", tournament, server.key);
        EXPECT_EQ(made.status, 201) << made.error;
        return made.body.value("id", "");
    }
    void step(int frames = 1) { runner->run(frames, 1.0 / 60); }
    // Frames, with the network's answers let in between, until `done` (or a generous while).
    bool until(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            step();
        }
        return done();
    }
    void keys(std::initializer_list<Key> presses) {
        for (Key k : presses) {
            engine->input().keyDown(k);
            step();
        }
    }
    std::string focused() {
        const auto* play = engine->scene().findObjectOfType<game::KeyboardPlay>();
        const engine::Button* b = play ? play->tabFocus() : nullptr;
        return b ? b->object().name() : "";
    }
    std::string textOf(const char* object, const char* label = nullptr) {
        engine::SceneObject* o = engine->scene().find(object);
        if (o != nullptr && label != nullptr) o = o->findChild(label);
        const engine::Label* l = o != nullptr ? o->get<engine::Label>() : nullptr;
        return l != nullptr ? l->text() : "";
    }
    const std::string& current() { return engine->scenes().currentName(); }
};

TEST_F(ServerScreensTest, TheKeyboardChoosesATournamentInTheLobbyEntersItAndSeesItsBoard) {
    const std::string cup = create({{"name", "Friday Cup"}, {"difficulty", 2}, {"fee", 10}});
    create({{"name", "Morning Practice"}, {"difficulty", 0}, {"practice", true}});
    start(server.url);
    ASSERT_EQ(current(), "PlatformLobby");
    ASSERT_TRUE(until([this] { return engine->scene().find("Loading") == nullptr; }));

    // Newest first; each in words, the player's balance above them.
    EXPECT_EQ(textOf("Subtitle"), "Balance 100 coins");
    EXPECT_EQ(textOf("Tournament0", "Name"), "Morning Practice");
    EXPECT_EQ(textOf("Tournament0", "Fee"), "Free");
    EXPECT_EQ(textOf("Tournament1", "Name"), "Friday Cup");
    EXPECT_EQ(textOf("Tournament1", "Fee"), "10 coins");
    EXPECT_EQ(textOf("Tournament1", "Seats"), "0 of 100 players");
    EXPECT_NE(textOf("Tournament1", "Pace").find("a ball every"), std::string::npos);
    EXPECT_EQ(textOf("Tournament1", "TimeLeft").find("left"),
              textOf("Tournament1", "TimeLeft").size() - 4);

    // The ring starts on ENTER; up twice reaches the second card, whose fee ENTER then names.
    EXPECT_EQ(focused(), "StartButton");
    keys({Key::Up});
    EXPECT_EQ(focused(), "Tournament1");
    // The ring is drawn at the card's size, its band thin: stretched, it covered the card's text.
    const engine::SceneObject* ring = engine->scene().find("FocusRing");
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->get<engine::Image>()->sprite);
    EXPECT_EQ(ring->get<engine::Image>()->sprite->width,
              std::lround(ring->get<engine::RectTransform>()->size().x));
    keys({Key::Enter});
    EXPECT_EQ(textOf("StartButton", "Caption"), "ENTER · 10 COINS");
    keys({Key::Down, Key::Enter});
    ASSERT_TRUE(until([this] { return current() == "PlumoraScene"; }));
    ASSERT_TRUE(platform->dealt());
    EXPECT_EQ(platform->dealt()->tournament.id, cup);
    EXPECT_EQ(platform->dealt()->balance, 90);
    EXPECT_EQ(platform->currentDeal()->seed, platform->dealt()->seed);

    // Left without a score: the board has the entry, still playing, and says what it comes to.
    platform->returnToPlatform();
    step();
    ASSERT_EQ(current(), "PlatformResults");
    EXPECT_EQ(textOf("Subtitle"), "Friday Cup");
    ASSERT_TRUE(until([this] { return textOf("Row0", "State") == "playing"; }));
    EXPECT_EQ(textOf("Row0", "Who").substr(textOf("Row0", "Who").size() - 3), "You");
    EXPECT_EQ(textOf("Verdict"), "Not finished: it forfeits at the close");
    EXPECT_EQ(focused(), "ContinueButton");
    keys({Key::Enter});
    EXPECT_EQ(current(), "Menu");

    // Back in the lobby the entered tournament offers its results, not a second fee.
    platform->launch();
    step();
    ASSERT_TRUE(until([this] { return engine->scene().find("Loading") == nullptr; }));
    EXPECT_EQ(textOf("Subtitle"), "Balance 90 coins");
    EXPECT_EQ(textOf("Tournament1", "Fee"), "Entered");
    keys({Key::Up, Key::Enter});
    EXPECT_EQ(textOf("StartButton", "Caption"), "YOUR RESULTS");
}

TEST_F(ServerScreensTest, AnUnreachableServerLeavesPracticeOnePressAway) {
    start("http://127.0.0.1:1");
    ASSERT_EQ(current(), "PlatformLobby");
    ASSERT_TRUE(until([this] { return engine->scene().find("Loading") == nullptr; }));
    EXPECT_EQ(textOf("Subtitle"), "Offline: practice only");
    EXPECT_EQ(engine->scene().find("Tournament0"), nullptr);
    EXPECT_EQ(textOf("StartButton", "Caption"), "TRY AGAIN");
    keys({Key::Down, Key::Enter});  // PRACTICE, just under it
    EXPECT_EQ(current(), "PlumoraScene");
    EXPECT_TRUE(platform->practicing());
}

}  // namespace
}  // namespace tournament
