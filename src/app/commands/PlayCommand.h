#pragma once
// PlayCommand: the game in a window. Registers its options on a parser (the root, so plain
// `quillmere --frames 30` plays, and the `play` subcommand) and runs the engine in the window
// module's window (WindowModule) with real sound and the desktop services.
#include <functional>
#include <span>

#include "app/commands/PlayOptions.h"

namespace CLI {
class App;
}

namespace engine {
class Engine;
class SceneManager;
}  // namespace engine

namespace game {

class PlayCommand {
  public:
    // Adds the play options to `parser`, filling this command's options when given.
    void addOptions(CLI::App& parser);
    int run() const;

    const PlayOptions& options() const { return options_; }

    // Run just before each match scene is built, and when its match hands back.
    struct MatchHooks {
        std::function<void()> beforeBuild;
        std::function<void()> onReturnToPlatform;
    };
    // Every scene the game can load, by name; the first one shows when nothing else is asked.
    static void registerScenes(engine::SceneManager& scenes, float matchTime_s = 120,
                               MatchHooks hooks = {});
    static const char* firstScene();
    // The names registerScenes adds, in its order, known without building an engine.
    static std::span<const char* const> sceneNames();
    // The local platform's manager, in the first scene (it stays for the whole run).
    static void addPlatformManager(engine::Engine& engine, float matchTime_s = 120);

  private:
    PlayOptions options_;
};

}  // namespace game
