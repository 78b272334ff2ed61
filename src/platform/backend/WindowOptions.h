#pragma once
// How a window opens and how long it runs: plain settings, shared by the window backend's
// interface (WindowBackend) and its SDL implementation.
#include <filesystem>
#include <string>

namespace engine {

class InputTape;

struct WindowConfig {
    std::string title = "Quillmere";
    int width = 540;  // window units; portrait, half the canvas
    int height = 960;
    bool hidden = false;
    bool vsync = false;
    bool cascade = false;  // open at the next of a few places, not always centred (the game's)
};

struct RunOptions {
    int frames = 0;                    // 0: until the window closes or the game quits
    std::filesystem::path screenshot;  // written after the last of `frames`, when set
    // Each frame advances the game exactly 1/60 s and none waits: the same frames on every
    // run, as fast as they draw (screenshots to compare, benchmarks).
    bool fixedStep = false;
    // Set: the engine is fed this tape's frame times and input instead of the clock's and the
    // window's (the window only closes), at the tape's own pace; the run ends with the tape.
    const InputTape* tape = nullptr;
};

}  // namespace engine
