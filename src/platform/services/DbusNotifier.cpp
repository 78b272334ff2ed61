#include "platform/services/DbusNotifier.h"

#include <dbus/dbus.h>

#include <memory>

namespace qm {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

struct ConnectionUnref {
    void operator()(DBusConnection* c) const { dbus_connection_unref(c); }
};
struct MessageUnref {
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
struct ErrorFree {
    DBusError error;
    ErrorFree() { dbus_error_init(&error); }
    ~ErrorFree() { dbus_error_free(&error); }
};

}  // namespace

bool DbusNotifier::show(const std::string& title, const std::string& text) {
    ErrorFree e;
    // A private connection: closing it must not disturb one that SDL may share.
    std::unique_ptr<DBusConnection, ConnectionUnref> bus(
        dbus_bus_get_private(DBUS_BUS_SESSION, &e.error));
    if (!bus) return false;
    dbus_connection_set_exit_on_disconnect(bus.get(), FALSE);
    struct Closer {
        DBusConnection* c;
        ~Closer() { dbus_connection_close(c); }
    } closer{bus.get()};
    if (!dbus_bus_name_has_owner(bus.get(), kService, &e.error)) return false;

    std::unique_ptr<DBusMessage, MessageUnref> call(
        dbus_message_new_method_call(kService, kPath, kService, "Notify"));
    if (!call) return false;
    const char* app = appName_.c_str();
    const char* icon = "";
    const char* summary = title.c_str();
    const char* body = text.c_str();
    dbus_uint32_t replaces = 0;
    dbus_int32_t timeout_ms = -1;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call.get(), &args);
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body) &&
              dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
              dbus_message_iter_close_container(&args, &actions) &&
              dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
              dbus_message_iter_close_container(&args, &hints) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout_ms);
    if (!ok) return false;
    std::unique_ptr<DBusMessage, MessageUnref> reply(
        dbus_connection_send_with_reply_and_block(bus.get(), call.get(), 2000, &e.error));
    return reply != nullptr;
}

std::unique_ptr<DesktopNotifier> systemNotifier() {
    return std::make_unique<DbusNotifier>();
}

}  // namespace qm
