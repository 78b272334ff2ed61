/*
 * Passes links to the page and learns later what became of them: open() returns without a result,
 * and pump() must be called to drain the outcomes, log them and report failures.
 */
#include "platform/web/BrowserLinkOpener.h"

#include <emscripten.h>

#include "platform/log/Log.h"
#include "platform/web/PageOutcomes.h"

namespace engine {
namespace {

// clang-format off
EM_JS(void, pageOpenLink, (const char* url), {
    Module.quillmere.openLink(UTF8ToString(url));
});
// clang-format on

}  // namespace

void BrowserLinkOpener::open(std::string url) {
    pageOpenLink(url.c_str());
}

void BrowserLinkOpener::pump() {
    while (const auto outcome = page::takeOutcome("link")) {
        const std::string& url = outcome->text(0);
        if (outcome->kind == "opened") {
            Log::info("Opened " + url + " in a new tab");
            continue;
        }
        // Any kind but "opened" counts as refused; text(1) is read as the reason only when copying
        // failed too.
        const bool copied = outcome->kind == "copied";
        Log::warning(
            "Cannot open " + url + ": the browser refused a new tab" +
            (copied ? "; the address is on the clipboard" : "; nor copy it: " + outcome->text(1)));
        if (onFailed_) onFailed_(url, copied);
    }
}

}  // namespace engine
