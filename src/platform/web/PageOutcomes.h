#pragma once
// What the page's promises settle to (a share sheet, a clipboard write, a notification), taken on
// the main thread. BrowserServices.js queues each outcome under its service's name as a kind and
// the texts the call gave; a service takes them from its pump(), in the order they settled.
#include <optional>
#include <string>
#include <vector>

namespace engine::page {

struct Outcome {
    std::string kind;                // "shared", "copied", "failed"... as the service says
    std::vector<std::string> texts;  // what the call was about (a subject, a link), then a reason
    const std::string& text(std::size_t i) const;  // empty past the end
};

// The oldest outcome queued for `service`, if any.
std::optional<Outcome> takeOutcome(const char* service);

}  // namespace engine::page
