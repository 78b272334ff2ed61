#include "platform/web/BrowserDownloads.h"

#include <emscripten.h>

namespace engine {
namespace {

// clang-format off
// The bytes are copied out of the game's memory: they need not be text.
EM_JS(void, pageOffer, (const char* fileName, const char* bytes, int size), {
    Module.quillmere.page("offer", UTF8ToString(fileName), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, pageWithdraw, (), {
    Module.quillmere.page("withdraw");
});
EM_JS(void, pageExportable, (const char* file), {
    Module.quillmere.page("exportable", UTF8ToString(file));
});
// clang-format on

}  // namespace

void BrowserDownloads::offer(std::string fileName, std::string bytes) {
    pageOffer(fileName.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void BrowserDownloads::withdraw() {
    pageWithdraw();
}

void BrowserDownloads::exportable(std::filesystem::path file) {
    pageExportable(file.c_str());
}

}  // namespace engine
