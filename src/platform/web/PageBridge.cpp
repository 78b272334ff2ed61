#include "platform/web/PageBridge.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/web/PageFrames.h"

namespace engine {
namespace {

// clang-format off
EM_JS(void, pageSceneLoaded, (const char* scene), {
    Module.quillmere.page("sceneLoaded", UTF8ToString(scene));
});
EM_JS(void, pageSaveStorage, (), {
    Module.quillmere.saveStorageNow();
});
// clang-format on

EM_BOOL visibilityChanged(int /*type*/, const EmscriptenVisibilityChangeEvent* event,
                          void* bridge) {
    auto* self = static_cast<PageBridge*>(bridge);
    if (event->hidden != 0) {
        self->pageHidden();
    } else {
        self->pageShown();
    }
    return EM_FALSE;
}

// The event a phone's system sends an SDL app going to the background or coming back, which
// the window's input takes as a lost or regained focus.
void pushAppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

}  // namespace

PageBridge::PageBridge(Engine& engine) : engine_(engine) {
    engine_.scenes().loaded.subscribe(this,
                                      [](const std::string& s) { pageSceneLoaded(s.c_str()); });
    afterEachPageFrame([this] { engine_.prefs().flush(); });
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &visibilityChanged);
    // The first scene loaded before the frames began.
    pageSceneLoaded(engine_.scenes().currentName().c_str());
}

PageBridge::~PageBridge() {
    // SDL's own handler goes too: only the closing window's bridge dies.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    afterEachPageFrame(nullptr);
    engine_.scenes().loaded.unsubscribe(this);
}

void PageBridge::pageHidden() {
    pushAppEvent(SDL_APP_WILLENTERBACKGROUND);
    engine_.prefs().flush();
    pageSaveStorage();
}

void PageBridge::pageShown() {
    pushAppEvent(SDL_APP_DIDENTERFOREGROUND);
}

}  // namespace engine
