// The window backend made of SDL: the entry point of the window module (quillmere-window.so),
// and linked straight into the tests.
#include <utility>

#include "platform/backend/WindowBackend.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/backend/sdl/SdlGameWindow.h"
#include "platform/backend/sdl/SdlRumbleHaptics.h"
#include "platform/backend/sdl/SdlShare.h"
#include "platform/backend/sdl/SdlUrlOpener.h"
#include "platform/services/Downloads.h"

namespace engine {
namespace {

// Makes the SDL form of each service and hands it over in a unique_ptr, so the caller owns what it
// gets. It keeps no state of its own, and one shared instance can serve every request.
class SdlWindowBackend : public WindowBackend {
  public:
    std::unique_ptr<GameWindow> openWindow(const WindowConfig& config) override {
        return std::make_unique<SdlGameWindow>(config);
    }
    std::unique_ptr<AudioBackend> openAudioInBackground() override {
        return SdlAudioBackend::openInBackground();
    }
    std::unique_ptr<AudioBackend> openAudioOrSilent() override {
        return SdlAudioBackend::openOrSilent();
    }
    std::unique_ptr<Share> clipboardShare(std::function<void()> onShared) override {
        auto share = std::make_unique<SdlShare>();
        // The callback is set before the object is returned, so the caller never holds a share
        // without it.
        share->onShared = std::move(onShared);
        return share;
    }
    std::unique_ptr<UrlOpener> urlOpener(
        std::function<void(const std::string& url, bool copied)> onFailed) override {
        // Only the callback is passed, so the opener program stays at its default, xdg-open.
        return std::make_unique<SdlUrlOpener>(std::move(onFailed));
    }
    std::unique_ptr<Haptics> rumbleHaptics() override {
        return std::make_unique<SdlRumbleHaptics>();
    }
    std::unique_ptr<Downloads> downloads() override { return std::make_unique<DesktopDownloads>(); }
};

}  // namespace
}  // namespace engine

// The backend is built on the first call and later calls return the same one. It is a static
// object, so the caller must not delete the pointer.
engine::WindowBackend* quillmere_window_backend() {
    static engine::SdlWindowBackend backend;
    return &backend;
}
