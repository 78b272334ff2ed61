#pragma once
// Local reminders: a channel is registered before every send, a notification waits for its fire
// time, cancelAll() withdraws the pending and the shown ones alike. The desktop keeps them in a
// small SQLite table and shows a due one through the desktop's notifier (or logs it); the
// recording stand-in keeps what it was asked.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/SqliteDatabase.h"

namespace engine {

using WallClock = std::chrono::system_clock;

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 0 none, 2 low, 3 default, 4 high
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    WallClock::time_point fireTime;
    std::string channel;
};

class Notifications {
  public:
    virtual ~Notifications() = default;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    virtual void send(const LocalNotification& notification) = 0;
    virtual void cancelAll() = 0;
    // The ones not yet withdrawn, by fire time.
    virtual std::vector<LocalNotification> pending() const = 0;
    // The engine's frame step: shows what fell due (at most every few seconds of real time) and
    // takes in the notifier's answers. Never waits for the notification service.
    virtual void poll(WallClock::time_point /*now*/) {}
};

class RecordingNotifications : public Notifications {
  public:
    void registerChannel(const NotificationChannel& channel) override;
    void send(const LocalNotification& notification) override;
    void cancelAll() override;
    std::vector<LocalNotification> pending() const override { return pending_; }

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // Every notification ever sent, withdrawn ones too.
    const std::vector<LocalNotification>& sent() const { return sent_; }
    int cancels() const { return cancels_; }

  private:
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> sent_, pending_;
    int cancels_ = 0;
};

// Shows notifications on the desktop without holding the caller: show() returns at once, and
// whether the service showed it (false when none answers) reaches `done` later, from collect(),
// on the thread that calls collect().
class DesktopNotifier {
  public:
    using Done = std::function<void(bool shown)>;
    virtual ~DesktopNotifier() = default;
    virtual void show(const std::string& title, const std::string& text, Done done) = 0;
    // Hands every answer that came in since the last call to its `done`.
    virtual void collect() = 0;
};

// The notifier of the system this build is for: the desktop's notification service
// (DbusNotifier), or the browser's.
std::unique_ptr<DesktopNotifier> systemNotifier();

// Reminders kept in the table "reminders" (title, text, fire time, channel) of a SQLite file;
// in memory when no file is given or it cannot be opened. A due reminder goes to the notifier
// and is marked shown; one the notifier could not show is logged when its answer comes back,
// in a later poll(). cancelAll() deletes every row. A stored fire time outside what the clock
// can hold is refused when read (a row written by another program or a damaged disk).
class DesktopNotifications : public Notifications {
  public:
    explicit DesktopNotifications(std::optional<std::filesystem::path> file,
                                  std::unique_ptr<DesktopNotifier> notifier = nullptr);

    // A pending reminder as a listing shows it: each text cut to at most `maxBytes` (a damaged
    // store can hold one of any size, and only its start is read), beside its whole size in bytes.
    struct CutText {
        std::string start;
        std::size_t bytes = 0;
    };
    struct Listed {
        CutText title, text, channel;
        WallClock::time_point fireTime;
    };
    struct Stored {
        std::vector<Listed> pending;
        // Why the file could not be read ("is damaged (...)", "is not a reminders file"); empty
        // when it is a reminders file or a new, empty one.
        std::string problem;
        int refused = 0;  // rows whose fire time no clock can hold, left out of `pending`
    };
    // The pending reminders of `file`, for commands that only read: nothing is made or changed.
    static Stored read(const std::filesystem::path& file, std::size_t maxBytes);

    void registerChannel(const NotificationChannel& channel) override;
    void send(const LocalNotification& notification) override;
    void cancelAll() override;
    std::vector<LocalNotification> pending() const override;
    void poll(WallClock::time_point now) override;
    // Shows every reminder due by `now`; returns how many.
    int showDue(WallClock::time_point now);

  private:
    mutable prefs::SqliteDatabase db_;  // reading prepares statements too
    std::unique_ptr<DesktopNotifier> notifier_;
    WallClock::time_point nextPoll_{};
};

}  // namespace engine
