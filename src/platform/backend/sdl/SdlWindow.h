#pragma once
// SdlWindow: the game's window and its renderer, with the canvas letterboxed into it. Maps
// pointer positions to canvas points and reads back what has been drawn (screenshots, tests).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend/WindowOptions.h"
#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlSubsystem.h"
#include "platform/engine/Math.h"

namespace engine {

class SdlWindow {
  public:
    // Throws std::runtime_error with SDL's reason when there is no display or no renderer.
    explicit SdlWindow(const WindowConfig& config = {});

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    Vec2 outputSize() const;  // renderer pixels (more than window units on high-density screens)
    Letterbox letterbox() const;

    // A mouse position in window units, or a touch in 0..1 of the window; none in the bars.
    std::optional<Vec2> canvasPointAtWindow(Vec2 windowPoint) const;
    std::optional<Vec2> canvasPointAtTouch(Vec2 normalized) const;
    // The reverse, for tests and tools: where a canvas point lies in window units.
    Vec2 windowPointAt(Vec2 canvasPoint) const;

    // What has been drawn so far this frame (call before presenting), as 32-bit RGBA.
    SurfacePtr readPixels() const;
    // Writes readPixels() as a PNG; logs and returns false on failure.
    bool saveScreenshot(const std::filesystem::path& file) const;

  private:
    Vec2 windowSize() const;

    SdlSubsystem video_;
    WindowPtr window_;
    RendererPtr renderer_;
};

}  // namespace engine
