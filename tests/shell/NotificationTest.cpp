// Reminders: one when the game starts and one per ten minutes of game time, all withdrawn when
// the game comes back to the front, one living copy however often the menu loads; and the back
// key quits.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/services/Notifications.h"
#include "shell/Notification.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using engine::LogLevel;

// Adds the reminder component to an empty scene and reads what it sent from a recording service,
// so nothing reaches a real device.
class NotificationTest : public EngineTest {
  protected:
    Notification& add(std::vector<std::string> titles = {"A", "B", "C"},
                      std::vector<std::string> texts = {"x", "y", "z"}) {
        // Stays open until the method returns, so the lists are filled before the batch ends.
        engine::Scene::Batch batch(scene());
        auto& n = scene().create({.name = "Notification"}).add<Notification>();
        n.Titles = std::move(titles);
        n.Subtitles = std::move(texts);
        return n;
    }
    engine::RecordingNotifications& service() {
        return dynamic_cast<engine::RecordingNotifications&>(*engine.services().notifications);
    }
};

TEST_F(NotificationTest, AStartSchedulesOneReminder18HoursAheadOnTheChannel) {
    add();
    // Taken before the frame that schedules, so the difference is 18 hours plus the little time
    // the frame took. The five-second margin allows for a slow machine.
    const auto before = engine::WallClock::now();
    step();
    ASSERT_EQ(service().sent().size(), 1u);
    const engine::LocalNotification& n = service().sent()[0];
    const auto ahead = n.fireTime - before;
    EXPECT_GE(ahead, std::chrono::hours(18));
    EXPECT_LT(ahead, std::chrono::hours(18) + std::chrono::seconds(5));
    EXPECT_EQ(n.channel, "channel_id");
    EXPECT_EQ(n.smallIcon, "icon_0");
    EXPECT_EQ(n.largeIcon, "icon_1");
    ASSERT_EQ(service().channels().size(), 1u);
    EXPECT_EQ(service().channels()[0].name, "Default Channel");
    EXPECT_EQ(service().channels()[0].description, "Generic notification");
    EXPECT_EQ(service().channels()[0].importance, 3);
}

TEST_F(NotificationTest, OneMoreEveryTenMinutesOfGameTime) {
    add();
    step();
    // Uses frames of 0.1 s to cover ten minutes quickly. They stay below the limit on game time
    // per frame, so none of it is cut off. The total here is still just short of 600 s.
    runFor(599.9, 0.1);
    EXPECT_EQ(service().sent().size(), 1u);
    runFor(0.2, 0.1);
    EXPECT_EQ(service().sent().size(), 2u);
    engine.clock().setTimeScale(0);  // a paused game adds none
    runFor(900, 0.25);
    EXPECT_EQ(service().sent().size(), 2u);
}

TEST_F(NotificationTest, MenuLoadedAgainKeepsOneScheduleAndOneInstance) {
    Notification& first = add();
    step();
    for (int i = 0; i < 3; ++i) {
        // The returned reference is ignored, because a later copy is not the instance that stays.
        add();
        step(2);
    }
    EXPECT_EQ(Notification::instance.get(), &first);
    EXPECT_EQ(service().sent().size(), 1u);
    // One schedule adds one reminder in ten minutes. Had the three copies kept their own, there
    // would be more than two.
    runFor(600.05, 0.1);
    EXPECT_EQ(service().sent().size(), 2u);
}

TEST_F(NotificationTest, GainingFocusWithdrawsEveryReminderAndSaysClear) {
    add();
    step();
    engine.input().focus(false);
    step();
    // Losing focus withdraws nothing; only the return to the front does.
    EXPECT_EQ(service().cancels(), 0);
    engine.input().focus(true);
    step();
    EXPECT_EQ(service().cancels(), 1);
    EXPECT_TRUE(service().pending().empty());
    EXPECT_TRUE(log.has(LogLevel::Info, "Clear"));
}

TEST_F(NotificationTest, OneTitleAndOneTextGoIntoEveryReminder) {
    add({"Only"}, {"This"});
    step();
    // One reminder at the start and one each at 600 and 1200 s make three. With a single entry per
    // list, each must carry the same title and text.
    runFor(1200.05, 0.1);
    ASSERT_EQ(service().sent().size(), 3u);
    for (const auto& n : service().sent()) {
        EXPECT_EQ(n.title, "Only");
        EXPECT_EQ(n.text, "This");
    }
}

TEST_F(NotificationTest, AnEmptyListSendsNothingButStillRegistersTheChannel) {
    // With texts but no titles a reminder cannot be put together, so an error is logged instead.
    add({}, {"x"});
    step();
    EXPECT_TRUE(service().sent().empty());
    EXPECT_EQ(service().channels().size(), 1u);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "No reminder sent"));
}

TEST_F(NotificationTest, EscapeAndTheBackKeyQuit) {
    for (engine::Key key : {engine::Key::Escape, engine::Key::Back}) {
        // A new engine for each key, so that the quit requested by the first cannot satisfy the
        // check for the second.
        engine::Engine fresh;
        engine::HeadlessRunner run(fresh);
        fresh.scene().create({.name = "N"}).add<Notification>();
        run.run(2);
        EXPECT_FALSE(fresh.quitRequested());
        fresh.input().keyDown(key);
        run.run(1);
        EXPECT_TRUE(fresh.quitRequested());
    }
}

}  // namespace
}  // namespace game
