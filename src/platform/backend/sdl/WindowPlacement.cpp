/*
 * Works out where a window goes and keeps a counter file so that successive windows take
 * successive places. The slot read from the counter becomes a diagonal offset from the centre, and
 * the result is then held inside the usable area.
 */
#include "platform/backend/sdl/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/files/OutputFile.h"
#include "platform/files/RegularFile.h"

namespace engine {

ScreenArea WindowPlacement::placeFor(ScreenArea usable, int w, int h, int slot,
                                     FrameBorders borders) {
    const int sidesX = borders.left + borders.right, sidesY = borders.top + borders.bottom;
    const int roomX = std::max(1, usable.width - sidesX),
              roomY = std::max(1, usable.height - sidesY);
    if (w > roomX || h > roomY) {
        // A frame off the screen hides part of the game (its bottom under a panel, say).
        const double scale = std::min(static_cast<double>(roomX) / std::max(1, w),
                                      static_cast<double>(roomY) / std::max(1, h));
        // One scale for both sides keeps the shape: without borders, 1080 x 1920 on a 1920 x 1080
        // area scales by 0.5625 to 607 x 1080.
        w = std::max(1, static_cast<int>(w * scale));
        h = std::max(1, static_cast<int>(h * scale));
    }
    const int frameW = w + sidesX, frameH = h + sidesY;
    // The double remainder keeps a negative slot in range: -1 becomes place 5, a step of 200.
    const int step = (((slot % kPlaces) + kPlaces) % kPlaces) * kStep;
    int x = usable.x + (usable.width - frameW) / 2 + step;
    int y = usable.y + (usable.height - frameH) / 2 + step;
    // The outer max wins, so a frame larger than the area starts at its left edge.
    x = std::max(usable.x, std::min(x, usable.x + usable.width - frameW));
    y = std::max(usable.y, std::min(y, usable.y + usable.height - frameH));
    return {x + borders.left, y + borders.top, w, h};
}

int WindowPlacement::takeNextSlot(const std::filesystem::path& counter) {
    int last = -1;
    if (const auto bytes = readRegularFile(counter, 8)) {
        const std::string text = bytes->substr(0, bytes->find('\n'));
        // At most three digits keep std::stoi from overflowing. Anything else leaves last at -1,
        // which gives place 0, while a stored 5 wraps to 0.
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
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_directory(runtime, ec)) return std::nullopt;
    return std::filesystem::path(runtime) / "quillmere-window-place";
}

}  // namespace engine
