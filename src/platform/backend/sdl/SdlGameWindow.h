#pragma once
// SdlGameWindow: the game's window as the window backends hand it out (GameWindow), an SdlApp
// inside. The desktop's backend and the browser's both open this one.
#include "platform/backend/WindowBackend.h"
#include "platform/backend/sdl/SdlApp.h"

namespace engine {

class SdlGameWindow : public GameWindow {
  public:
    explicit SdlGameWindow(const WindowConfig& config) : app_(config) {}

    bool setIcon(const Sprite& icon) override;
    void useSpriteCache(std::filesystem::path folder) override;
    void dumpDrawsTo(std::ostream* out) override;
    int run(Engine& engine, const RunOptions& options) override;

    SdlApp& app() { return app_; }

  private:
    SdlApp app_;
};

}  // namespace engine
