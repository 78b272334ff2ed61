#include "platform/web/PageBridge.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cctype>

#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/web/PageFrames.h"
#include "tournament/local/Ledger.h"
#include "tournament/local/LocalPlatform.h"
#include "tournament/local/PlatformManager.h"

namespace engine {
namespace {

// clang-format off
EM_JS(void, pageCall, (const char* method, const char* first, const char* second), {
    Module.quillmere.page(UTF8ToString(method), UTF8ToString(first), UTF8ToString(second));
});
EM_JS(void, pageSaveStorage, (), {
    Module.quillmere.saveStorageNow();
});
// clang-format on

void tellPage(const char* method, const std::string& first = {}, const std::string& second = {}) {
    pageCall(method, first.c_str(), second.c_str());
}

// A download's name made of the match id the ledger keeps, which could be anything.
std::string recordFileName(const tournament::LedgerRow& row) {
    std::string id;
    for (const char c : row.matchId)
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-') id += c;
    if (id.empty()) id = std::to_string(row.id);
    return "quillmere-" + id + ".rec";
}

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
    engine_.scenes().loaded.subscribe(this, [this](const std::string& s) { sceneLoaded(s); });
    afterEachPageFrame([this] { engine_.prefs().flush(); });
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &visibilityChanged);
    // The first scene loaded before the frames began.
    tellPage("sceneLoaded", engine_.scenes().currentName());
    if (const std::filesystem::path& prefs = engine_.prefs().file(); !prefs.empty())
        tellPage("ledgerAt", tournament::Ledger::locationFor(prefs).string());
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

void PageBridge::sceneLoaded(const std::string& scene) {
    tellPage("sceneLoaded", scene);
    const tournament::PlatformManager* manager = tournament::PlatformManager::instance.get();
    const bool results = manager != nullptr && scene == manager->scenes.results;
    if (!results || !offerLastRecord()) tellPage("withdrawRecord");
}

bool PageBridge::offerLastRecord() {
    const tournament::LocalPlatform* platform = tournament::PlatformManager::instance->platform();
    if (platform == nullptr) return false;
    const std::vector<tournament::LedgerRow> last = platform->matchLedger().recent(1);
    if (last.empty()) return false;
    const std::optional<std::string> record = platform->matchLedger().recordOf(last.front().id);
    if (!record) return false;
    tellPage("offerRecord", recordFileName(last.front()), *record);
    return true;
}

}  // namespace engine
