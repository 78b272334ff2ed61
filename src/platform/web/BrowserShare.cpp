/*
 * Passes a share to the page's JavaScript and picks up the result later: pump() takes the outcomes
 * queued under "share" and logs each by its kind. Text 0 of an outcome is the subject, text 1 the
 * reason when sharing failed.
 */
#include "platform/web/BrowserShare.h"

#include <emscripten.h>

#include "platform/log/Log.h"
#include "platform/web/PageOutcomes.h"

namespace engine {
namespace {

// clang-format off
EM_JS(void, pageShare, (const char* subject, const char* text), {
    Module.quillmere.share(UTF8ToString(subject), UTF8ToString(text));
});
// clang-format on

}  // namespace

void BrowserShare::share(std::string subject, std::string text) {
    pageShare(subject.c_str(), text.c_str());
}

void BrowserShare::pump() {
    // Runs until the queue is empty, so shares that settled between two pumps are reported
    // together.
    while (const auto outcome = page::takeOutcome("share")) {
        const std::string subject = "\"" + outcome->text(0) + "\"";
        if (outcome->kind == "shared") {
            Log::info("Shared " + subject + " through the browser's share sheet");
        } else if (outcome->kind == "copied") {
            Log::info("Shared " + subject + ": the text is on the clipboard");
            if (onShared) onShared();
        } else if (outcome->kind == "cancelled") {
            Log::info("The share sheet for " + subject + " was closed without sharing");
        } else {
            Log::warning("Cannot share " + subject + ": " + outcome->text(1));
        }
    }
}

}  // namespace engine
