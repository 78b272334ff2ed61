#pragma once
// WindowPlacement: where a new game window opens. Each window takes the next of a few places
// stepped down and right from the display's centre, so two games opened one after the other never
// sit exactly on top of each other. The step count is kept per user in a small file (under
// $XDG_RUNTIME_DIR); without one every window opens centred.
#include <filesystem>
#include <optional>

namespace engine {

struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// What the window manager's frame adds on each side of a window's own area.
struct FrameBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

class WindowPlacement {
  public:
    static constexpr int kPlaces = 6;
    static constexpr int kStep = 40;  // window units between places

    // The window's own area (inside its frame) for a window of w x h at place `slot` (0 is
    // centred): the whole frame stays on `usable`, the window made smaller, keeping its shape,
    // when its frame would not fit there.
    static ScreenArea placeFor(ScreenArea usable, int w, int h, int slot,
                               FrameBorders borders = {});
    // Reads the place the last window took from `counter`, takes the next one and records it.
    // A missing, unreadable or garbled file counts as no window before: place 0.
    static int takeNextSlot(const std::filesystem::path& counter);
    // The per-user counter file, if the session has a private runtime folder.
    static std::optional<std::filesystem::path> counterFile();
};

}  // namespace engine
