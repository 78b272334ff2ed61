#pragma once
// WindowBackend: what the game needs of a windowing system, behind one interface so that the
// backend can live in a module loaded only when a window opens (WindowModule): headless runs
// never map its libraries. Open the window first: the other services want the system up.
// Everything it makes runs code of the module, so the module must outlive it.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/backend/WindowOptions.h"

namespace engine {

class AudioBackend;
class Downloads;
class Engine;
class Haptics;
class Share;
struct Sprite;
class UrlOpener;

// An open window that runs the engine, a frame at a time.
class GameWindow {
  public:
    virtual ~GameWindow() = default;

    // The title bar's and task switcher's picture; false for an empty sprite.
    virtual bool setIcon(const Sprite& icon) = 0;
    // Painted sprites are kept in this folder between runs.
    virtual void useSpriteCache(std::filesystem::path folder) = 0;
    // Each drawn frame's draw calls and pixels filled go here (null: nowhere).
    virtual void dumpDrawsTo(std::ostream* out) = 0;
    // Returns the process exit code: 0, or 2 when the screenshot could not be written.
    virtual int run(Engine& engine, const RunOptions& options) = 0;
};

class WindowBackend {
  public:
    virtual ~WindowBackend() = default;

    // Throws std::runtime_error when no window can be opened.
    virtual std::unique_ptr<GameWindow> openWindow(const WindowConfig& config) = 0;
    // The sound device, opened beside the first frame; silent when there is none.
    virtual std::unique_ptr<AudioBackend> openAudioInBackground() = 0;
    // The same, opened now.
    virtual std::unique_ptr<AudioBackend> openAudioOrSilent() = 0;
    // Shares through the clipboard, calling `onShared` after each share.
    virtual std::unique_ptr<Share> clipboardShare(std::function<void()> onShared) = 0;
    // Opens links; a link that cannot be opened is put on the clipboard and `onFailed` is told
    // (from UrlOpener::pump), with whether the copy worked.
    virtual std::unique_ptr<UrlOpener> urlOpener(
        std::function<void(const std::string& url, bool copied)> onFailed) = 0;
    // A game controller's rumble; silent without one.
    virtual std::unique_ptr<Haptics> rumbleHaptics() = 0;
    // Where the files the player may take away are shown (nowhere on the desktop).
    virtual std::unique_ptr<Downloads> downloads() = 0;
};

}  // namespace engine

// The backend module's entry point, looked up by this name: its backend, which lives as long as
// the module stays loaded.
extern "C" engine::WindowBackend* quillmere_window_backend();
