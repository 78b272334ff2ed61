#pragma once
// PageBridge: the game's side of the page around its canvas (web/page.js holds the other). The
// page hears which scene is up (the files it offers for download come through BrowserDownloads).
// A hidden page is a lost focus, as when a phone sends the game to the background (a match
// pauses behind its settings panel), and everything stored is flushed into the browser's
// storage at once; each frame's preference writes are flushed at its end, so a closed tab loses
// nothing. It must live as long as the frames run.
#include <string>

namespace engine {

class Engine;

class PageBridge {
  public:
    explicit PageBridge(Engine& engine);
    ~PageBridge();
    PageBridge(const PageBridge&) = delete;
    PageBridge& operator=(const PageBridge&) = delete;

    void pageHidden();
    void pageShown();

  private:
    Engine& engine_;
};

}  // namespace engine
