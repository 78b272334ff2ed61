#include "platform/backend/sdl/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/files/OutputFile.h"
#include "platform/files/RegularFile.h"

namespace engine {

ScreenArea WindowPlacement::placeFor(ScreenArea usable, int w, int h, int slot) {
    const int step = (((slot % kPlaces) + kPlaces) % kPlaces) * kStep;
    int x = usable.x + (usable.width - w) / 2 + step;
    int y = usable.y + (usable.height - h) / 2 + step;
    // Pushed back inside the usable area; a window bigger than it keeps its top-left in view.
    x = std::max(usable.x, std::min(x, usable.x + usable.width - w));
    y = std::max(usable.y, std::min(y, usable.y + usable.height - h));
    return {x, y, w, h};
}

int WindowPlacement::takeNextSlot(const std::filesystem::path& counter) {
    int last = -1;
    if (const auto bytes = readRegularFile(counter, 8)) {
        const std::string text = bytes->substr(0, bytes->find('\n'));
        if (!text.empty() && text.size() < 4 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            last = std::stoi(text) % kPlaces;
        }
    }
    const int next = (last + 1) % kPlaces;
    // Only a place to open at: a counter that cannot be kept changes nothing else.
    OutputFile::writeWhole(counter, std::to_string(next) + "\n", OutputFile::Others::Refused);
    return next;
}

std::optional<std::filesystem::path> WindowPlacement::counterFile() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_directory(runtime, ec)) return std::nullopt;
    return std::filesystem::path(runtime) / "quillmere-window-place";
}

}  // namespace engine
