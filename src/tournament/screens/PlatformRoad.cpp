/*
 * Registers two screens with the engine's scene manager and switches between scenes by the names
 * in `scenes`. The lobby and the menu are requested only when no other load is pending.
 */
#include "tournament/screens/PlatformRoad.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace tournament {

void PlatformRoad::openMenu() {
    if (engine().scenes().loadPending()) return;
    engine().scenes().load(scenes.menu);
}

bool PlatformRoad::lobbyOpen() const {
    return engine().scenes().currentName() == scenes.lobby;
}

void PlatformRoad::addScreens(Builder lobby, Builder results) {
    engine::SceneManager& all = engine().scenes();
    // A name already taken keeps its scene, so calling this again, or after a scene was added
    // elsewhere, replaces nothing.
    if (!all.has(scenes.lobby)) all.add(scenes.lobby, lobby);
    if (!all.has(scenes.results)) all.add(scenes.results, results);
}

void PlatformRoad::openLobby() {
    engine::SceneManager& all = engine().scenes();
    // A second press of play (or a press while the lobby loads) must not open a second lobby.
    if (lobbyOpen() || all.loadPending()) {
        engine::Log::info("The lobby is already opening");
        return;
    }
    engine::Log::info("The platform's lobby opens");
    all.load(scenes.lobby);
}

void PlatformRoad::openResults() {
    engine::Log::info("The platform's results show");
    engine().scenes().load(scenes.results);
}

}  // namespace tournament
