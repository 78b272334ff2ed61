#include "shell/Notification.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "shell/BackControl.h"

namespace game {

engine::NotificationChannel Notification::channel() {
    return {.id = "channel_id",
            .name = "Default Channel",
            .description = "Generic notification",
            .importance = 3};
}

// A copy is only flagged here; onStart and the focus handler test the flag themselves.
void Notification::onCreate() {
    // Each copy would run its own schedule: after N matches a start would schedule 2N.
    if (!becomeSoleInstance(instance)) duplicate_ = true;
}

void Notification::onStart() {
    if (duplicate_) return;
    // One reminder now, then one per period (the first run of the schedule is a period away).
    invokeRepeating(kPeriod_s, kPeriod_s, [this] { SendNotification(); });
    SendNotification();
}

void Notification::SendNotification() {
    engine::Notifications* service = engine().services().notifications.get();
    if (service == nullptr) return;
    service->registerChannel(channel());
    if (Titles.empty() || Subtitles.empty()) {
        engine::Log::error("No reminder sent: the reminder needs at least one title and one text");
        return;
    }
    engine::Random& random = engine().random();
    const std::string& title =
        Titles[static_cast<size_t>(random.range(0, static_cast<int>(Titles.size())))];
    const std::string& text =
        Subtitles[static_cast<size_t>(random.range(0, static_cast<int>(Subtitles.size())))];
    service->send({.title = title,
                   .text = text,
                   .smallIcon = "icon_0",
                   .largeIcon = "icon_1",
                   .fireTime = engine::WallClock::now() + kAhead,
                   .channel = channel().id});
}

void Notification::onUpdate() {
    const engine::Input& input = engine().input();
    if (!input.keyDownThisFrame(engine::Key::Escape) && !input.keyDownThisFrame(engine::Key::Back))
        return;
    // A screen with a way back takes the key itself.
    if (engine().scene().findObjectOfType<BackControl>() != nullptr) return;
    engine().quit();
}

void Notification::onApplicationFocus(bool focused) {
    if (!focused || duplicate_) return;
    if (engine::Notifications* service = engine().services().notifications.get())
        service->cancelAll();
    engine::Log::info("Clear");
}

}  // namespace game
