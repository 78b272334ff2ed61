#pragma once
// PlatformRoad: the way through a platform's screens that the local platform's manager and a
// platform server's both take: the lobby, opened once however often play is pressed; the
// results; the menu they lead back to. The scene names are its configuration; the manager gives
// it the builders of its two screens.
#include <string>

#include "platform/engine/Component.h"

namespace engine {
class Scene;
}  // namespace engine

namespace tournament {

struct PlatformScenes {
    std::string match = "PlumoraScene";
    std::string menu = "Menu";
    std::string lobby = "PlatformLobby";
    std::string results = "PlatformResults";
};

class PlatformRoad : public engine::Component {
  public:
    PlatformScenes scenes;

    // The lobby's way back, and the results screen's continue.
    void openMenu();
    bool lobbyOpen() const;

  protected:
    using Builder = void (*)(engine::Scene&);
    // Registers the screens under `scenes`' names, unless scenes of those names are there.
    void addScreens(Builder lobby, Builder results);
    void openLobby();
    void openResults();
};

}  // namespace tournament
