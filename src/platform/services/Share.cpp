/*
 * Prints a share to standard output and flushes it at once, or appends it to a list in call order.
 */
#include "platform/services/Share.h"

#include <cstdio>
#include <utility>

namespace engine {

void DesktopShare::share(std::string subject, std::string text) {
    std::printf("Share: %s\n%s\n", subject.c_str(), text.c_str());
    std::fflush(stdout);
}

void RecordingShare::share(std::string subject, std::string text) {
    shared_.push_back({std::move(subject), std::move(text)});
}

}  // namespace engine
