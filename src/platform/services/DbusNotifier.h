#pragma once
// DbusNotifier: shows a notification through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). show() is false when there is no session
// bus or nobody owns that name, so the caller can log the reminder instead.
#include <string>

#include "platform/services/Notifications.h"

namespace qm {

class DbusNotifier : public DesktopNotifier {
  public:
    explicit DbusNotifier(std::string appName = "Quillmere") : appName_(std::move(appName)) {}
    bool show(const std::string& title, const std::string& text) override;

  private:
    std::string appName_;
};

}  // namespace qm
