// The desktop's reminders: kept in their SQLite table across runs, listed soonest first, shown
// through the notifier when due (logged when no notification service answers), all withdrawn.
#include "platform/services/Notifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>

#include "platform/log/Log.h"
#include "support/TempAssets.h"

namespace engine {
namespace {

// Answers, as a real notifier does, only when collected.
class FakeNotifier : public DesktopNotifier {
  public:
    // Whether a notification is shown at all; it is also the value handed to each callback, read
    // at the time of collect().
    bool answers = true;
    // Belongs to the test and must outlive the notifier, which writes through it.
    std::vector<std::string>* shown;
    explicit FakeNotifier(std::vector<std::string>* out) : shown(out) {}
    void show(const std::string& title, const std::string& text, Done done) override {
        if (answers) shown->push_back(title + "|" + text);
        waiting_.push_back(std::move(done));
    }
    void collect() override {
        // The list is emptied before the callbacks run, so each runs once, and a show() made from
        // inside one waits for the next collect() instead of changing the list being walked.
        for (Done& done : std::exchange(waiting_, {}))
            done(answers);
    }

  private:
    std::vector<Done> waiting_;
};

LocalNotification reminder(std::string title, WallClock::time_point at) {
    return {.title = std::move(title), .text = "text", .fireTime = at, .channel = "channel_id"};
}

TEST(DesktopNotificationsTest, RemindersOutliveTheRunAndListSoonestFirst) {
    TempAssets dir;
    const auto file = dir.root() / "reminders.sqlite3";
    const auto now = WallClock::now();
    {
        DesktopNotifications store(file);
        // Sent in the wrong order on purpose: a list in order of sending would put "later" first.
        store.send(reminder("later", now + std::chrono::hours(18)));
        store.send(reminder("sooner", now + std::chrono::hours(1)));
    }
    // The first store was destroyed with its scope, so what is listed here was read back from the
    // file.
    DesktopNotifications again(file);
    const auto pending = again.pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].title, "sooner");
    EXPECT_EQ(pending[1].title, "later");
    EXPECT_EQ(pending[1].channel, "channel_id");
    // Kept to the whole second.
    EXPECT_NEAR(std::chrono::duration<double>(pending[1].fireTime - now).count(), 18 * 3600, 1);
    again.cancelAll();
    // A further store on the same file finds nothing, so the withdrawal reached the table and not
    // only the memory of the store that made it.
    EXPECT_TRUE(DesktopNotifications(file).pending().empty());
}

TEST(DesktopNotificationsTest, ADueReminderIsShownOnceAndNoLongerPending) {
    std::vector<std::string> shown;
    DesktopNotifications store(std::nullopt, std::make_unique<FakeNotifier>(&shown));
    const auto now = WallClock::now();
    store.send(reminder("due", now - std::chrono::seconds(1)));
    store.send(reminder("not yet", now + std::chrono::hours(1)));
    EXPECT_EQ(store.showDue(now), 1);
    // The same moment is passed again, so the 0 shows that the reminder was used up by the first
    // call.
    EXPECT_EQ(store.showDue(now), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "due|text");
    ASSERT_EQ(store.pending().size(), 1u);
    EXPECT_EQ(store.pending()[0].title, "not yet");
}

TEST(DesktopNotificationsTest, WithoutANotificationServiceADueReminderIsLogged) {
    CaptureLog log;
    std::vector<std::string> shown;
    auto notifier = std::make_unique<FakeNotifier>(&shown);
    // The notifier will record nothing and report false, the case in which the reminder goes to
    // the log.
    notifier->answers = false;
    DesktopNotifications store(std::nullopt, std::move(notifier));
    store.send(reminder("Bingo time!", WallClock::now() - std::chrono::seconds(5)));
    // One poll has to do it all: show the due reminder, take in the negative answer and log the
    // text.
    store.poll(WallClock::now());
    EXPECT_TRUE(log.has(LogLevel::Info, "Reminder: \"Bingo time!\" - \"text\""));
    EXPECT_TRUE(store.pending().empty());
}

}  // namespace
}  // namespace engine
