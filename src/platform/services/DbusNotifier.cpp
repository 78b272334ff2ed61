/*
 * Sends desktop notifications from a worker thread and brings the answers back to the thread that
 * calls collect(). show() puts a request in one queue; the worker takes it, makes the D-Bus call,
 * waits for the reply and puts the result in a second queue, which collect() empties. One mutex
 * guards both queues and the stop flag, and it is never held during a D-Bus call or a `done`
 * callback. Requests go out one at a time in order, so three that get no reply can take about 6 s.
 */
#include "platform/services/DbusNotifier.h"

#include <dbus/dbus.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// How long the worker waits for input at a time: its reaction time to being stopped.
constexpr int kStopCheck_ms = 100;

// A private connection is closed before its last reference goes: closing it must not disturb
// the shared one SDL may hold.
struct ConnectionClose {
    void operator()(DBusConnection* c) const {
        dbus_connection_close(c);
        dbus_connection_unref(c);
    }
};
struct MessageUnref {
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
struct PendingUnref {
    void operator()(DBusPendingCall* p) const { dbus_pending_call_unref(p); }
};
struct ErrorFree {
    DBusError error;
    // libdbus requires an error to be initialised before it is passed to a call, and freed
    // afterwards if it was set.
    ErrorFree() { dbus_error_init(&error); }
    ~ErrorFree() { dbus_error_free(&error); }
};

using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// Builds the Notify call, or returns null when libdbus runs out of memory. The arguments must keep
// this order and these types, giving the signature susssasa{sv}i; the service rejects others.
Message notifyCall(const std::string& appName, const std::string& title, const std::string& text) {
    Message call(dbus_message_new_method_call(kService, kPath, kService, "Notify"));
    if (!call) return nullptr;
    // Like asking whether the name has an owner: an absent service answers at once, and none is
    // started for us.
    dbus_message_set_auto_start(call.get(), FALSE);
    // libdbus takes the address of each value, and for a string that is the address of a char
    // pointer, hence these locals. The text must be valid UTF-8, and it ends at the first NUL.
    const char* app = appName.c_str();
    const char* icon = "";
    const char* summary = title.c_str();
    const char* body = text.c_str();
    dbus_uint32_t replaces = 0;
    dbus_int32_t timeout_ms = -1;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call.get(), &args);
    const bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
                    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body) &&
                    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
                    dbus_message_iter_close_container(&args, &actions) &&
                    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
                    dbus_message_iter_close_container(&args, &hints) &&
                    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout_ms);
    return ok ? std::move(call) : nullptr;
}

}  // namespace

// Owns the thread, the connection (touched only by the thread) and the two queues between them.
class DbusNotifier::Worker {
  public:
    Worker(std::string appName, std::string busAddress)
        : appName_(std::move(appName)), busAddress_(std::move(busAddress)) {
        // The game's main thread may use libdbus too (SDL does).
        dbus_threads_init_default();
        thread_ = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            // The flag is set under the lock so that it cannot slip in between the worker's test
            // and its wait, which would lose the wake-up and hang join().
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void post(std::string title, std::string text, Done done) {
        {
            const std::lock_guard lock(mutex_);
            requests_.push_back({std::move(title), std::move(text), std::move(done)});
        }
        wake_.notify_one();
    }

    void collect() {
        if (!answered_.load(std::memory_order_acquire)) return;  // the usual frame: no lock
        std::vector<std::pair<Done, bool>> answers;
        {
            const std::lock_guard lock(mutex_);
            answers.swap(answers_);
            // Cleared under the same lock as the swap: an answer added later sets it again and is
            // picked up by the next collect().
            answered_.store(false, std::memory_order_relaxed);
        }
        // Runs without the lock, so a `done` may call show() again; post() would otherwise
        // deadlock on mutex_.
        for (auto& [done, shown] : answers) {
            if (done) done(shown);
        }
    }

  private:
    struct Request {
        std::string title, text;
        Done done;
    };

    void run() {
        for (;;) {
            Request request;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
                // Stopping wins over waiting requests: those still queued are never sent and their
                // `done` is never called.
                if (stopping_) return;
                request = std::move(requests_.front());
                requests_.pop_front();
            }
            // The slow part runs unlocked, so post() and collect() do not wait for the
            // notification service.
            const bool shown = notify(request);
            const std::lock_guard lock(mutex_);
            answers_.emplace_back(std::move(request.done), shown);
            // Set after the answer is stored. If collect() reads the old value, the answer just
            // waits for a later call.
            answered_.store(true, std::memory_order_release);
        }
    }

    bool stopping() {
        const std::lock_guard lock(mutex_);
        return stopping_;
    }

    // The one connection: opened when first needed, and again only after it dropped.
    bool connect() {
        if (bus_ && dbus_connection_get_is_connected(bus_.get())) return true;
        // A dropped connection is closed here before a new one is tried. After a failure bus_
        // stays empty, so each later request tries to connect again.
        bus_.reset();
        ErrorFree e;
        DBusConnection* c = busAddress_.empty()
                                ? dbus_bus_get_private(DBUS_BUS_SESSION, &e.error)
                                : dbus_connection_open_private(busAddress_.c_str(), &e.error);
        if (c == nullptr) return false;
        bus_.reset(c);
        // Connections from dbus_bus_get_private end the whole process when the bus goes away,
        // unless this is turned off.
        dbus_connection_set_exit_on_disconnect(c, FALSE);
        // A connection opened by address has not yet said hello to the bus, which must happen
        // before any other message. The session bus call above does it by itself.
        if (!busAddress_.empty() && !dbus_bus_register(c, &e.error)) {
            bus_.reset();
            return false;
        }
        return true;
    }

    // True when the service answered the call.
    bool notify(const Request& request) {
        if (!connect()) return false;
        const Message call = notifyCall(appName_, request.title, request.text);
        DBusPendingCall* sent = nullptr;
        if (!call ||
            !dbus_connection_send_with_reply(bus_.get(), call.get(), &sent, kReplyTimeout_ms) ||
            sent == nullptr) {
            return false;
        }
        const std::unique_ptr<DBusPendingCall, PendingUnref> pending(sent);
        // Waited for here rather than in libdbus, so that stopping is seen within a tenth of a
        // second.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeout_ms);
        // Each round dispatches input for up to 100 ms, which is also what completes the pending
        // call. With a 2000 ms limit that is about 20 quiet rounds before giving up. A lost
        // connection ends the wait early.
        while (!dbus_pending_call_get_completed(pending.get())) {
            if (stopping() || std::chrono::steady_clock::now() >= deadline ||
                !dbus_connection_read_write_dispatch(bus_.get(), kStopCheck_ms)) {
                dbus_pending_call_cancel(pending.get());
                return false;
            }
        }
        const Message reply(dbus_pending_call_steal_reply(pending.get()));
        // An error reply, such as the one for a name nobody owns, also completes the call but
        // counts as not shown.
        return reply && dbus_message_get_type(reply.get()) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
    }

    const std::string appName_, busAddress_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::deque<Request> requests_;
    std::vector<std::pair<Done, bool>> answers_;
    std::atomic<bool> answered_{false};
    // Closed on the destroying thread, after ~Worker() has joined the worker, so the two never use
    // it at once.
    std::unique_ptr<DBusConnection, ConnectionClose> bus_;
    std::thread thread_;  // last: it starts once everything above exists
};

DbusNotifier::DbusNotifier(std::string appName, std::string busAddress)
    : appName_(std::move(appName)), busAddress_(std::move(busAddress)) {}

// Defined here because destroying worker_ needs the full Worker type, which the header only
// declares.
DbusNotifier::~DbusNotifier() = default;

void DbusNotifier::show(const std::string& title, const std::string& text, Done done) {
    // A notifier that never shows anything starts no thread and opens no connection.
    if (!worker_) worker_ = std::make_unique<Worker>(appName_, busAddress_);
    worker_->post(title, text, std::move(done));
}

void DbusNotifier::collect() {
    if (worker_) worker_->collect();
}

std::unique_ptr<DesktopNotifier> systemNotifier() {
    return std::make_unique<DbusNotifier>();
}

}  // namespace engine
