#pragma once
// SdlApp: the game in a window. Each frame it hands the window's events to the engine's input,
// runs engine.frame() with the real time that passed, draws the UI and presents, then waits for
// the next frame's deadline at the clock's target frame rate (runFrameLoop: sleeping, never
// spinning; in a browser the page's frames set the pace); a frame that would
// show what the window already shows is not drawn (SdlUiRenderer::drawFrame). It stops when the
// window closes, the game quits, or a given number of frames has run (optionally saving a
// screenshot of the last one). A frame that would look exactly like the one on screen is not
// drawn or presented again, so an idle screen costs next to nothing.
#include <filesystem>

#include "platform/backend/WindowOptions.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlUiRenderer.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace engine {

class Engine;

class SdlApp {
  public:
    // Throws std::runtime_error when no window can be opened.
    explicit SdlApp(const WindowConfig& window = {}, FontFiles fonts = {});

    SdlWindow& window() { return window_; }
    SdlUiRenderer& ui() { return ui_; }

    // Returns the process exit code: 0, or 2 when the screenshot could not be written.
    int run(Engine& engine, const RunOptions& options = {});
    // Handles pending events; false once the window was asked to close.
    bool pumpEvents(Engine& engine);
    // Draws the whole scene as it stands into the back buffer (not presented).
    void draw(Engine& engine);
    void present();

    // Frames drawn and presented so far, and frames that showed nothing new and were skipped.
    long framesDrawn() const { return drawn_; }
    long framesSkipped() const { return skipped_; }

  private:
    int runTape(Engine& engine, const InputTape& tape);

    SdlWindow window_;
    SdlInput input_;
    SdlUiRenderer ui_;
    long drawn_ = 0, skipped_ = 0;
    bool presented_ = false;
    // When free memory last went back: the engine's scene loads and the pictures made so far;
    // and the frames since something was made.
    int loadsAtTrim_ = 0;
    long picturesAtTrim_ = 0;
    int framesUntrimmed_ = 0;
};

}  // namespace engine
