#include "platform/web/PageOutcomes.h"

#include <emscripten.h>

#include <string_view>

namespace engine::page {
namespace {

// clang-format off
EM_JS(int, outcomeBytes, (const char* service), {
    return Module.quillmere.outcomeBytes(UTF8ToString(service));
});
EM_JS(void, takeOutcomeInto, (const char* service, char* out, int size), {
    stringToUTF8(Module.quillmere.takeOutcome(UTF8ToString(service)), out, size);
});
// clang-format on

}  // namespace

const std::string& Outcome::text(std::size_t i) const {
    static const std::string none;
    return i < texts.size() ? texts[i] : none;
}

std::optional<Outcome> takeOutcome(const char* service) {
    const int bytes = outcomeBytes(service);
    if (bytes <= 0) return std::nullopt;
    std::string flat(static_cast<std::size_t>(bytes), '\0');
    takeOutcomeInto(service, flat.data(), bytes);
    flat.resize(flat.find('\0'));
    // The kind, then each text, joined by the unit separator (0x1F), which the JavaScript side
    // takes out of the texts.
    Outcome outcome;
    std::string_view rest = flat;
    std::size_t cut = rest.find('\x1f');
    outcome.kind = std::string(rest.substr(0, cut));
    while (cut != std::string_view::npos) {
        rest.remove_prefix(cut + 1);
        cut = rest.find('\x1f');
        outcome.texts.emplace_back(rest.substr(0, cut));
    }
    return outcome;
}

}  // namespace engine::page
