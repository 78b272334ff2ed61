#include "platform/services/Notifications.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/log/QuotedInput.h"
#include "platform/prefs/SqliteStatement.h"

namespace qm {
namespace {

constexpr auto kPollEvery = std::chrono::seconds(5);

std::int64_t toSeconds(WallClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

WallClock::time_point fromSeconds(std::int64_t s) {
    return WallClock::time_point(std::chrono::seconds(s));
}

}  // namespace

void RecordingNotifications::registerChannel(const NotificationChannel& channel) {
    channels_.push_back(channel);
}

void RecordingNotifications::send(const LocalNotification& notification) {
    sent_.push_back(notification);
    pending_.push_back(notification);
}

void RecordingNotifications::cancelAll() {
    pending_.clear();
    ++cancels_;
}

DesktopNotifications::DesktopNotifications(std::optional<std::filesystem::path> file,
                                           std::unique_ptr<DesktopNotifier> notifier)
    : notifier_(std::move(notifier)) {
    if (file) {
        std::error_code error;
        std::filesystem::create_directories(file->parent_path(), error);
        if (db_.open(*file) != SQLITE_OK) {
            Log::warning("Reminders are kept in memory: cannot open " + file->string() + " (" +
                         db_.errorMessage() + ")");
        }
    }
    if (!db_.isOpen()) db_.open(":memory:");
    db_.setBusyTimeout(1000);
    db_.exec(
        "CREATE TABLE IF NOT EXISTS reminders (id INTEGER PRIMARY KEY, title TEXT NOT NULL, "
        "text TEXT NOT NULL, fire_time INTEGER NOT NULL, channel TEXT NOT NULL, "
        "shown INTEGER NOT NULL DEFAULT 0)");
}

void DesktopNotifications::registerChannel(const NotificationChannel& /*channel*/) {
    // The desktop has no channels to set up; the reminder keeps the channel's name.
}

void DesktopNotifications::send(const LocalNotification& n) {
    prefs::SqliteStatement insert;
    db_.prepare("INSERT INTO reminders (title, text, fire_time, channel) VALUES (?1, ?2, ?3, ?4)",
                insert);
    insert.bindText(1, n.title);
    insert.bindText(2, n.text);
    insert.bindInt64(3, toSeconds(n.fireTime));
    insert.bindText(4, n.channel);
    if (insert.step() != SQLITE_DONE)
        Log::warning("Cannot keep the reminder \"" + n.title + "\": " + db_.errorMessage());
}

void DesktopNotifications::cancelAll() {
    db_.exec("DELETE FROM reminders");
}

std::vector<LocalNotification> DesktopNotifications::pending() const {
    std::vector<LocalNotification> out;
    for (Listed& r : listed(std::numeric_limits<std::size_t>::max())) {
        out.push_back({.title = std::move(r.title.start),
                       .text = std::move(r.text.start),
                       .fireTime = r.fireTime,
                       .channel = std::move(r.channel.start)});
    }
    return out;
}

std::vector<DesktopNotifications::Listed> DesktopNotifications::listed(std::size_t maxBytes) const {
    std::vector<Listed> out;
    prefs::SqliteStatement select;
    db_.prepare("SELECT id, fire_time FROM reminders WHERE shown = 0 ORDER BY fire_time, id",
                select);
    while (select.step() == SQLITE_ROW) {
        const std::int64_t id = select.columnInt64(0);
        const auto cut = [&](const char* column) {
            const auto cell = db_.readCellStart("reminders", column, id, maxBytes);
            return cell ? CutText{std::move(cell->bytes), cell->size} : CutText{};
        };
        out.push_back({.title = cut("title"),
                       .text = cut("text"),
                       .channel = cut("channel"),
                       .fireTime = fromSeconds(select.columnInt64(1))});
    }
    return out;
}

void DesktopNotifications::poll(WallClock::time_point now) {
    if (now < nextPoll_) return;
    nextPoll_ = now + kPollEvery;
    showDue(now);
}

int DesktopNotifications::showDue(WallClock::time_point now) {
    prefs::SqliteStatement select;
    db_.prepare("SELECT id, title, text FROM reminders WHERE shown = 0 AND fire_time <= ?1",
                select);
    select.bindInt64(1, toSeconds(now));
    std::vector<std::pair<std::int64_t, std::pair<std::string, std::string>>> due;
    while (select.step() == SQLITE_ROW)
        due.push_back({select.columnInt64(0), {select.columnText(1), select.columnText(2)}});
    for (const auto& [id, content] : due) {
        const auto& [title, text] = content;
        if (notifier_ == nullptr || !notifier_->show(title, text))
            Log::info("Reminder: " + qm::quotedInput(title) + " - " + qm::quotedInput(text));
        prefs::SqliteStatement mark;
        db_.prepare("UPDATE reminders SET shown = 1 WHERE id = ?1", mark);
        mark.bindInt64(1, id);
        mark.step();
    }
    return static_cast<int>(due.size());
}

}  // namespace qm
