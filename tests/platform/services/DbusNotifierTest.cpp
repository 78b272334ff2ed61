// The desktop notifier against a real bus of its own (a private dbus-daemon) and a stand-in
// notification service that answers only when the test lets it: a slow service never holds the
// caller, the answer comes back through collect(), and every notification goes over one
// connection.
#include "platform/services/DbusNotifier.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempAssets.h"

// POSIX leaves it to the program to declare environ; it is passed to posix_spawn so that the
// daemon inherits the test's environment.
extern char** environ;

namespace engine {
namespace {

using namespace std::chrono_literals;

// An absolute path, since posix_spawn does not search PATH as posix_spawnp would.
constexpr const char* kDaemon = "/usr/bin/dbus-daemon";
constexpr const char* kService = "org.freedesktop.Notifications";
// Only for what must happen at all; nothing here is timed.
constexpr auto kPatience = 20s;

// Tries done() every 5 ms until it holds or kPatience has passed. It is called at least once and
// may be called many times, so it can do work too, as answerOf does by collecting in it.
bool waitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A session bus of the test's own, listening in a temporary folder; gone with the object.
class PrivateBus {
  public:
    // Starts the daemon and blocks until its address line has been read. A failed pipe or spawn,
    // or a daemon that ends without printing, leaves address_ empty, which SetUp turns into a
    // failure.
    PrivateBus() {
        const std::string listen = "--address=unix:path=" + (dir_.root() / "bus").string();
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The daemon's standard output becomes the write end of the pipe, where --print-address
        // writes.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // With --nofork the daemon stays the very process that was spawned, so pid_ is the one to
        // signal and reap later.
        const char* argv[] = {kDaemon,        "--session",       "--nofork", "--nopidfile",
                              listen.c_str(), "--print-address", nullptr};
        if (posix_spawn(&pid_, kDaemon, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own write end before reading: with it open, a daemon that died
        // without printing would never give end of file, and the read below would block for good.
        close(out[1]);
        // The daemon prints its address once it listens.
        char c = 0;
        while (pid_ > 0 && read(out[0], &c, 1) == 1 && c != '\n')
            address_ += c;
        close(out[0]);
    }
    // Waits for the daemon to end, so no zombie is left and the socket's folder, dir_, is
    // destroyed only after the process using it is gone.
    ~PrivateBus() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& address() const { return address_; }

  private:
    TempAssets dir_;
    // Stays -1 when nothing was spawned. The destructor must not pass that on, as kill() with -1
    // signals every process it may reach.
    pid_t pid_ = -1;
    std::string address_;
};

// Owns the notification service's name on the bus and holds every Notify call it gets until
// answer() lets them through.
class HeldNotificationService {
  public:
    // Takes the name before returning, so a test that sees owned() can send at once. If a step
    // fails, owned_ stays false and no thread starts.
    explicit HeldNotificationService(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        // A private connection is not shared with other users of libdbus in this process, so the
        // service and the notifier are separate peers on the bus.
        bus_ = dbus_connection_open_private(address.c_str(), &error);
        // Registering comes first because the bus accepts no other request from an unregistered
        // connection. DO_NOT_QUEUE makes a name already taken an immediate refusal instead of a
        // place in the queue.
        if (bus_ != nullptr && dbus_bus_register(bus_, &error) &&
            dbus_bus_request_name(bus_, kService, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            owned_ = true;
            thread_ = std::thread([this] { run(); });
        }
        dbus_error_free(&error);
    }
    // The thread uses held_ and bus_ without a lock, so it must be joined before either is
    // released here.
    ~HeldNotificationService() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (DBusMessage* call : held_)
            dbus_message_unref(call);
        if (bus_ != nullptr) {
            // libdbus requires a private connection to be closed before its last reference is
            // dropped.
            dbus_connection_close(bus_);
            dbus_connection_unref(bus_);
        }
    }
    HeldNotificationService(const HeldNotificationService&) = delete;
    HeldNotificationService& operator=(const HeldNotificationService&) = delete;

    bool owned() const { return owned_; }
    // Only sets a flag: the thread notices it on a later turn of its loop. It stays set, so calls
    // that come afterwards are answered too.
    void answer() { answering_ = true; }
    // The callers' unique names, one per Notify call, in order.
    std::vector<std::string> callers() {
        const std::lock_guard lock(mutex_);
        return callers_;
    }

  private:
    void run() {
        // Waits at most 10 ms for traffic, so that stop_ and answering_ are looked at even on a
        // silent bus. It returns false once the connection is lost, which ends the thread.
        while (!stop_ && dbus_connection_read_write(bus_, 10)) {
            while (DBusMessage* m = dbus_connection_pop_message(bus_)) {
                // The interface is spelled the same as the bus name, so kService serves for both.
                if (dbus_message_is_method_call(m, kService, "Notify")) {
                    const std::lock_guard lock(mutex_);
                    callers_.emplace_back(dbus_message_get_sender(m));
                    // The reference from pop_message is kept with the held call; it is dropped
                    // after the reply or, if no answer was let through, in the destructor.
                    held_.push_back(m);
                } else {
                    dbus_message_unref(m);
                }
            }
            if (!answering_) continue;
            for (DBusMessage* call : held_) {
                DBusMessage* reply = dbus_message_new_method_return(call);
                // Notify returns a notification id as an unsigned 32-bit number; each reply here
                // carries 1.
                dbus_uint32_t id = 1;
                dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                // Sending only queues the reply and takes its own reference, so ours can go at
                // once; the flush after the loop writes the replies out.
                dbus_connection_send(bus_, reply, nullptr);
                dbus_message_unref(reply);
                dbus_message_unref(call);
            }
            held_.clear();
            dbus_connection_flush(bus_);
        }
    }

    DBusConnection* bus_ = nullptr;
    bool owned_ = false;
    std::atomic<bool> stop_{false}, answering_{false};
    std::mutex mutex_;
    std::vector<std::string> callers_;
    std::vector<DBusMessage*> held_;  // the thread's
    std::thread thread_;
};

class DbusNotifierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fixture has already tried to start the bus by now. Looking for the program first
        // makes a machine without it a skip, while a daemon that is there but fails to start is a
        // failure.
        if (!std::filesystem::exists(kDaemon)) GTEST_SKIP() << "no dbus-daemon (scripts/setup)";
        ASSERT_FALSE(bus_->address().empty()) << "the private bus did not start";
    }

    // Collects on this thread, as the game's frames do, until the answer is in.
    static std::optional<bool> answerOf(DbusNotifier& notifier, std::optional<bool>& answer) {
        // The result can be ignored: after a timeout the answer is still empty, which equals
        // neither true nor false, so the caller's comparison fails.
        waitUntil([&] {
            notifier.collect();
            return answer.has_value();
        });
        return answer;
    }

    // Optional so that a test can end the bus halfway with reset().
    std::optional<PrivateBus> bus_{std::in_place};
};

TEST_F(DbusNotifierTest, ASlowServiceNeverHoldsTheCallerAndItsAnswerComesBackThroughCollect) {
    HeldNotificationService service(bus_->address());
    ASSERT_TRUE(service.owned());
    DbusNotifier notifier("Quillmere", bus_->address());
    std::optional<bool> answer;
    notifier.show("Bingo time!", "text", [&answer](bool shown) { answer = shown; });
    EXPECT_FALSE(answer.has_value()) << "show() waited for the service";
    // Once the call has arrived, the service is known to be holding it, so the empty answer after
    // the next collect() is not just a message still on its way.
    ASSERT_TRUE(waitUntil([&] { return service.callers().size() == 1; }));
    notifier.collect();
    EXPECT_FALSE(answer.has_value()) << "nothing was answered yet";

    service.answer();
    EXPECT_EQ(answerOf(notifier, answer), true);
}

TEST_F(DbusNotifierTest, EveryNotificationGoesOverOneConnection) {
    HeldNotificationService service(bus_->address());
    ASSERT_TRUE(service.owned());
    service.answer();
    DbusNotifier notifier("Quillmere", bus_->address());
    std::optional<bool> first, second;
    notifier.show("one", "text", [&first](bool shown) { first = shown; });
    EXPECT_EQ(answerOf(notifier, first), true);
    notifier.show("two", "text", [&second](bool shown) { second = shown; });
    EXPECT_EQ(answerOf(notifier, second), true);
    // The bus gives each connection its own unique name, so equal senders mean that both calls
    // came over the same connection.
    const std::vector<std::string> callers = service.callers();
    ASSERT_EQ(callers.size(), 2u);
    EXPECT_EQ(callers[0], callers[1]);
}

TEST_F(DbusNotifierTest, WithNobodyOwningTheNameTheAnswerIsNo) {
    DbusNotifier notifier("Quillmere", bus_->address());
    std::optional<bool> answer;
    notifier.show("Bingo time!", "text", [&answer](bool shown) { answer = shown; });
    // Also tells a false answer from none at all: an empty optional would not equal false.
    EXPECT_EQ(answerOf(notifier, answer), false);
}

TEST_F(DbusNotifierTest, WithNoBusTheAnswerIsNo) {
    // Copied first, because reset() destroys the string along with the bus. The daemon has been
    // reaped by then, so nothing listens at the address.
    const std::string address = bus_->address();
    bus_.reset();
    DbusNotifier notifier("Quillmere", address);
    std::optional<bool> answer;
    notifier.show("Bingo time!", "text", [&answer](bool shown) { answer = shown; });
    EXPECT_EQ(answerOf(notifier, answer), false);
}

TEST_F(DbusNotifierTest, ANotifierDestroyedWhileTheServiceIsSilentStopsWithoutAnAnswer) {
    HeldNotificationService service(bus_->address());
    ASSERT_TRUE(service.owned());
    std::optional<bool> answer;
    {
        // The notifier's scope ends while its call is still held, so a destructor that waited for
        // the reply would hang here.
        DbusNotifier notifier("Quillmere", bus_->address());
        notifier.show("Bingo time!", "text", [&answer](bool shown) { answer = shown; });
        ASSERT_TRUE(waitUntil([&] { return service.callers().size() == 1; }));
    }
    EXPECT_FALSE(answer.has_value());
}

}  // namespace
}  // namespace engine
