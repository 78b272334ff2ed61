// The browser's reminders: the Notifications API, once the player has allowed it. Until then a
// due reminder is logged, as on a desktop with no notification service, and the player is asked
// at their next tap (browsers ask only in answer to a gesture); a player who said no is never
// asked again and the reminders stay off. Why they are off is logged once per reason.
#include <emscripten.h>

#include <charconv>
#include <map>
#include <set>
#include <string>

#include "platform/log/Log.h"
#include "platform/services/Notifications.h"
#include "platform/web/PageOutcomes.h"

namespace engine {
namespace {

// clang-format off
EM_JS(void, pageNotify, (int id, const char* title, const char* text), {
    Module.quillmere.notify(String(id), UTF8ToString(title), UTF8ToString(text));
});
// clang-format on

class BrowserNotifier : public DesktopNotifier {
  public:
    void show(const std::string& title, const std::string& text, Done done) override {
        const int id = next_++;
        waiting_.emplace(id, std::move(done));
        pageNotify(id, title.c_str(), text.c_str());
    }

    void collect() override {
        while (const auto outcome = page::takeOutcome("notify")) {
            const std::string& key = outcome->text(0);
            int id = 0;
            std::from_chars(key.data(), key.data() + key.size(), id);
            const auto it = waiting_.find(id);
            if (it == waiting_.end()) continue;
            const bool shown = outcome->kind == "shown";
            if (!shown && toldOff_.insert(outcome->text(1)).second)
                Log::info("Reminders stay off: " + outcome->text(1));
            Done done = std::move(it->second);
            waiting_.erase(it);
            if (done) done(shown);
        }
    }

  private:
    int next_ = 1;
    std::map<int, Done> waiting_;
    std::set<std::string> toldOff_;
};

}  // namespace

std::unique_ptr<DesktopNotifier> systemNotifier() {
    return std::make_unique<BrowserNotifier>();
}

}  // namespace engine
