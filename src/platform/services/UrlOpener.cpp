/*
 * Prints a link to standard output, flushed at once, or keeps it in call order.
 */
#include "platform/services/UrlOpener.h"

#include <cstdio>
#include <utility>

namespace engine {

void DesktopUrlOpener::open(std::string url) {
    std::printf("Open: %s\n", url.c_str());
    std::fflush(stdout);
}

void RecordingUrlOpener::open(std::string url) {
    opened_.push_back(std::move(url));
}

}  // namespace engine
