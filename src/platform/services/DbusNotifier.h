#pragma once
// DbusNotifier: shows notifications through the desktop's notification service
// (org.freedesktop.Notifications, on the session bus or a bus at a given address). The calls go
// out from a worker thread of its own over one connection, kept while it lasts, so a slow or
// absent service never holds the caller: show() returns at once, and each answer (false when
// there is no bus, nobody owns the name, or nothing comes back within 2 s) is handed to its
// `done` by collect(), on the caller's thread. Destroying the notifier stops the worker within
// a tenth of a second; answers not yet collected are dropped.
#include <memory>
#include <string>

#include "platform/services/Notifications.h"

namespace engine {

class DbusNotifier : public DesktopNotifier {
  public:
    static constexpr int kReplyTimeout_ms = 2000;

    // An empty address is the session bus.
    explicit DbusNotifier(std::string appName = "Quillmere", std::string busAddress = {});
    ~DbusNotifier() override;
    DbusNotifier(const DbusNotifier&) = delete;
    DbusNotifier& operator=(const DbusNotifier&) = delete;

    void show(const std::string& title, const std::string& text, Done done) override;
    void collect() override;

  private:
    class Worker;
    std::string appName_, busAddress_;
    std::unique_ptr<Worker> worker_;  // started by the first show()
};

}  // namespace engine
