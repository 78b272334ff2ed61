/*
 * Passes each call on to the part of the SdlApp that does the work: its window for the icon, its
 * ui for the sprite cache and draw dumps, the app itself for the run.
 */
#include "platform/backend/sdl/SdlGameWindow.h"

#include <utility>

#include "platform/backend/sdl/SdlSpriteImage.h"

namespace engine {

bool SdlGameWindow::setIcon(const Sprite& icon) {
    return setWindowIcon(app_.window().window(), icon);
}

void SdlGameWindow::useSpriteCache(std::filesystem::path folder) {
    app_.ui().sprites().useDiskCache(std::move(folder));
}

void SdlGameWindow::dumpDrawsTo(std::ostream* out) {
    app_.ui().dumpDrawsTo(out);
}

int SdlGameWindow::run(Engine& engine, const RunOptions& options) {
    return app_.run(engine, options);
}

}  // namespace engine
