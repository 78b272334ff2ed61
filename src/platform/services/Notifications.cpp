/*
 * Keeps reminders in a SQLite table and hands the due ones to a notifier, or to the log when there
 * is none. send() inserts a row with shown = 0; poll() calls showDue() at intervals, which passes
 * on the rows whose time has come and sets shown = 1. The notifier's answers arrive separately,
 * through the collect() call in poll(). pending() and the static read() share listedIn(), the
 * first with whole texts and the second with shortened ones from a file opened read-only. The
 * recording variant keeps everything in vectors instead.
 */
#include "platform/services/Notifications.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/log/QuotedInput.h"
#include "platform/prefs/SqliteStatement.h"
#include "platform/prefs/SqliteTransaction.h"

namespace engine {
namespace {

// The shortest time between two searches of the table for due reminders, measured on the time
// passed to poll().
constexpr auto kPollEvery = std::chrono::seconds(5);

// Fractions are dropped, so a fire time of 10.7 s is stored as 10, and pending() gives it back in
// whole seconds.
std::int64_t toSeconds(WallClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// The stored fire times the clock can hold; converting any other would overflow.
constexpr std::int64_t kEarliest_s =
    std::chrono::duration_cast<std::chrono::seconds>(WallClock::duration::min()).count();
// With a clock that counts nanoseconds in 64 bits the limit is 9223372036 seconds. The cast rounds
// toward zero, so both limits themselves still convert back without overflow.
constexpr std::int64_t kLatest_s =
    std::chrono::duration_cast<std::chrono::seconds>(WallClock::duration::max()).count();

// The range is tested on the plain integer, before the conversion that would overflow; nullopt
// marks a value to be left out.
std::optional<WallClock::time_point> fromSeconds(std::int64_t s) {
    if (s < kEarliest_s || s > kLatest_s) return std::nullopt;
    return WallClock::time_point(
        std::chrono::duration_cast<WallClock::duration>(std::chrono::seconds(s)));
}

// A new row starts with shown = 0 by default, which is why send() does not name that column.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS reminders (id INTEGER PRIMARY KEY, title TEXT NOT NULL, "
    "text TEXT NOT NULL, fire_time INTEGER NOT NULL, channel TEXT NOT NULL, "
    "shown INTEGER NOT NULL DEFAULT 0)";

// The pending rows of `db`, soonest first; `refused` counts those whose fire time no clock can
// hold.
std::vector<DesktopNotifications::Listed> listedIn(prefs::SqliteDatabase& db, std::size_t maxBytes,
                                                   int& refused) {
    std::vector<DesktopNotifications::Listed> out;
    // Only the id and the time are selected here; the texts are read cell by cell below, so an
    // enormous one is never loaded whole when maxBytes is small.
    prefs::SqliteStatement select;
    db.prepare("SELECT id, fire_time FROM reminders WHERE shown = 0 ORDER BY fire_time, id",
               select);
    while (select.step() == SQLITE_ROW) {
        const std::optional<WallClock::time_point> at = fromSeconds(select.columnInt64(1));
        if (!at) {
            ++refused;
            continue;
        }
        const std::int64_t id = select.columnInt64(0);
        // A cell that cannot be read becomes an empty text of size 0, and the reminder stays in
        // the list. Otherwise the size is that of the whole cell, even when the bytes are cut.
        const auto cut = [&](const char* column) {
            const auto cell = db.readCellStart("reminders", column, id, maxBytes);
            return cell ? DesktopNotifications::CutText{std::move(cell->bytes), cell->size}
                        : DesktopNotifications::CutText{};
        };
        out.push_back({.title = cut("title"),
                       .text = cut("text"),
                       .channel = cut("channel"),
                       .fireTime = *at});
    }
    return out;
}

}  // namespace

void RecordingNotifications::registerChannel(const NotificationChannel& channel) {
    channels_.push_back(channel);
}

// The two lists part ways at cancelAll(), which empties pending_ but leaves sent_ as the full
// history.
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
        // The error is not examined here: if the folder is missing after all, opening the file
        // fails and gives the warning.
        std::filesystem::create_directories(file->parent_path(), error);
        if (db_.open(*file) != SQLITE_OK) {
            Log::warning("Reminders are kept in memory: cannot open " + file->string() + " (" +
                         db_.errorMessage() + ")");
        }
    }
    // Covers both a missing file argument and a failed open, so the methods below can use db_ the
    // same way in either case.
    if (!db_.isOpen()) db_.open(":memory:");
    // Under the write lock: another process starting for the first time may be making it too.
    prefs::SqliteTransaction create(db_);
    if (create.begun() == SQLITE_OK && db_.exec(kCreateTable) == SQLITE_OK) create.commit();
}

DesktopNotifications::Stored DesktopNotifications::read(const std::filesystem::path& file,
                                                        std::size_t maxBytes) {
    Stored out;
    prefs::SqliteDatabase db;
    if (db.open(file, prefs::SqliteDatabase::Access::ReadOnly) != SQLITE_OK) {
        out.problem = "could not be opened (" + db.errorMessage() + ")";
        return out;
    }
    prefs::SqliteStatement layout;
    // Counts all schema objects and the reminders table in one query, which tells a new, empty
    // database from one that belongs to something else.
    int rc = db.prepare(
        "SELECT (SELECT count(*) FROM sqlite_schema),"
        "       (SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'reminders')",
        layout);
    if (rc == SQLITE_OK) rc = layout.step();
    // rc may come from the prepare or from the step. A query made only of counts always yields a
    // row, so anything else is an error.
    if (rc != SQLITE_ROW) {
        out.problem = (prefs::isDamage(rc) ? "is damaged (" : "could not be read (") +
                      db.errorMessage() + ")";
        return out;
    }
    const std::int64_t objects = layout.columnInt64(0);
    const bool ours = layout.columnInt64(1) == 1;
    layout = prefs::SqliteStatement();
    if (objects == 0) return out;  // made, never written
    prefs::SqliteStatement columns;
    // Preparing this query checks that all six columns exist; it is never stepped, so no row is
    // read by it.
    if (!ours || db.prepare("SELECT id, title, text, fire_time, channel, shown FROM reminders",
                            columns) != SQLITE_OK) {
        out.problem = "is not a reminders file";
        return out;
    }
    out.pending = listedIn(db, maxBytes, out.refused);
    return out;
}

void DesktopNotifications::registerChannel(const NotificationChannel& /*channel*/) {
    // The desktop has no channels to set up; the reminder keeps the channel's name.
}

// The icons are not stored, so pending() returns them empty. A failed insert loses the reminder
// with only a warning, as the caller gets no result.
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
    // There is no test on shown, so rows already passed to the notifier are deleted too.
    db_.exec("DELETE FROM reminders");
}

std::vector<LocalNotification> DesktopNotifications::pending() const {
    int refused = 0;
    std::vector<LocalNotification> out;
    // The size limit is the largest possible, so the texts come back whole and can be moved out.
    // The refused count is needed for the call but not used.
    for (Listed& r : listedIn(db_, std::numeric_limits<std::size_t>::max(), refused)) {
        out.push_back({.title = std::move(r.title.start),
                       .text = std::move(r.text.start),
                       .fireTime = r.fireTime,
                       .channel = std::move(r.channel.start)});
    }
    return out;
}

void DesktopNotifications::poll(WallClock::time_point now) {
    // nextPoll_ starts at the clock's epoch, so the first frame searches at once. After a search
    // at 100 s, calls before 105 s skip it.
    if (now >= nextPoll_) {
        nextPoll_ = now + kPollEvery;
        showDue(now);
    }
    // Runs on every call, outside the interval, so that answers do not wait for the next search.
    if (notifier_ != nullptr) notifier_->collect();
}

int DesktopNotifications::showDue(WallClock::time_point now) {
    prefs::SqliteStatement select;
    // A fire time the clock cannot hold is refused here too, not shown as long overdue.
    db_.prepare(
        "SELECT id, title, text FROM reminders WHERE shown = 0 AND fire_time BETWEEN ?2 AND ?1",
        select);
    // BETWEEN includes both ends, so a reminder stored for exactly this second is due.
    select.bindInt64(1, toSeconds(now));
    select.bindInt64(2, kEarliest_s);
    // The rows are copied out first, so the select has run to its end before the loop updates the
    // same table.
    std::vector<std::pair<std::int64_t, std::pair<std::string, std::string>>> due;
    while (select.step() == SQLITE_ROW)
        due.push_back({select.columnInt64(0), {select.columnText(1), select.columnText(2)}});
    for (const auto& [id, content] : due) {
        const auto& [title, text] = content;
        // Logged instead when no notification service shows it.
        auto log = [line = "Reminder: " + engine::quotedInput(title) + " - " +
                           engine::quotedInput(text)](bool shown) {
            if (!shown) Log::info(line);
        };
        // The callback owns its finished line of text, because the answer can arrive after this
        // function and its list of due rows are gone.
        if (notifier_ != nullptr) {
            notifier_->show(title, text, std::move(log));
        } else {
            log(false);
        }
        // Marked as soon as it is handed over, without waiting for the answer; otherwise the next
        // search could show it again. A reminder the notifier could not show is therefore logged,
        // not retried.
        prefs::SqliteStatement mark;
        db_.prepare("UPDATE reminders SET shown = 1 WHERE id = ?1", mark);
        mark.bindInt64(1, id);
        mark.step();
    }
    return static_cast<int>(due.size());
}

}  // namespace engine
