// The browser's window backend, linked into the program (there is no dlopen in the browser): the
// SDL window on the page's canvas and SDL's sound, with the page's own share sheet, links,
// vibration, downloads and the bridge to the page around the canvas (PageBridge).
#include <SDL.h>

#include <utility>

#include "platform/backend/WindowBackend.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/backend/sdl/SdlGameWindow.h"
#include "platform/web/BrowserDownloads.h"
#include "platform/web/BrowserLinkOpener.h"
#include "platform/web/BrowserShare.h"
#include "platform/web/BrowserVibration.h"
#include "platform/web/PageBridge.h"

namespace engine {
namespace {

class BrowserGameWindow : public GameWindow {
  public:
    explicit BrowserGameWindow(const WindowConfig& config) : window_(config) {}

    bool setIcon(const Sprite& icon) override { return window_.setIcon(icon); }
    void useSpriteCache(std::filesystem::path folder) override {
        window_.useSpriteCache(std::move(folder));
    }
    void dumpDrawsTo(std::ostream* out) override { window_.dumpDrawsTo(out); }
    int run(Engine& engine, const RunOptions& options) override {
        page_ = std::make_unique<PageBridge>(engine);
        return window_.run(engine, options);
    }

  private:
    SdlGameWindow window_;
    std::unique_ptr<PageBridge> page_;
};

class BrowserWindowBackend : public WindowBackend {
  public:
    std::unique_ptr<GameWindow> openWindow(const WindowConfig& config) override {
        // Touches are fingers and the mouse is a mouse: neither stands in for the other, so
        // one tap is one press.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        return std::make_unique<BrowserGameWindow>(config);
    }
    std::unique_ptr<AudioBackend> openAudioInBackground() override {
        return SdlAudioBackend::openInBackground();
    }
    std::unique_ptr<AudioBackend> openAudioOrSilent() override {
        return SdlAudioBackend::openOrSilent();
    }
    std::unique_ptr<Share> clipboardShare(std::function<void()> onShared) override {
        auto share = std::make_unique<BrowserShare>();
        share->onShared = std::move(onShared);
        return share;
    }
    std::unique_ptr<UrlOpener> urlOpener(
        std::function<void(const std::string& url, bool copied)> onFailed) override {
        return std::make_unique<BrowserLinkOpener>(std::move(onFailed));
    }
    std::unique_ptr<Haptics> rumbleHaptics() override {
        return std::make_unique<BrowserVibration>();
    }
    std::unique_ptr<Downloads> downloads() override { return std::make_unique<BrowserDownloads>(); }
};

}  // namespace
}  // namespace engine

engine::WindowBackend* quillmere_window_backend() {
    static engine::BrowserWindowBackend backend;
    return &backend;
}
