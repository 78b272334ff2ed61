/*
 * Hands links to an opener and answers each failure it reports with a clipboard copy, a log line
 * and a callback, in that order.
 */
#include "platform/backend/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <utility>

#include "platform/log/Log.h"

namespace engine {

SdlUrlOpener::SdlUrlOpener(Failed onFailed, std::string program)
    : onFailed_(std::move(onFailed)),
      opener_([this](const std::string& url, const std::string& reason) { failed(url, reason); },
              std::move(program)) {}

void SdlUrlOpener::failed(const std::string& url, const std::string& reason) {
    const bool copied = SDL_SetClipboardText(url.c_str()) == 0;
    Log::warning("Cannot open " + url + ": " + reason +
                 (copied ? "; the address is on the clipboard"
                         : std::string("; nor copy it: ") + SDL_GetError()));
    // The callback may be empty, and calling an empty std::function would throw.
    if (onFailed_) onFailed_(url, copied);
}

}  // namespace engine
