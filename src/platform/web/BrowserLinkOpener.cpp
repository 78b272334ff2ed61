// The browser opens a link in a new tab, cut off from the game's page (its opener cleared, so the
// page it opens cannot reach back). A tab the browser refuses (a pop-up blocker) is the same
// failure as a desktop with no opener program: the player is told, with the address on the
// clipboard.
#include <emscripten.h>

#include <utility>

#include "platform/services/XdgUrlOpener.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, openInNewTab, (const char* url), {
    var tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
// clang-format on

}  // namespace

XdgUrlOpener::XdgUrlOpener(Failed onFailed, std::string program)
    : onFailed_(std::move(onFailed)), program_(std::move(program)) {}

void XdgUrlOpener::open(std::string url) {
    if (!openInNewTab(url.c_str()))
        failed_.push_back({std::move(url), "the browser refused a new tab"});
}

void XdgUrlOpener::pump() {
    auto failed = std::move(failed_);
    failed_.clear();
    for (const Failure& f : failed)
        if (onFailed_) onFailed_(f.url, f.reason);
}

}  // namespace engine
