#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <memory>
#include <string>

#include "app/MatchBot.h"
#include "app/WindowRecording.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/backend/sdl/SdlShare.h"
#include "platform/backend/sdl/SdlUrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/LocalPlatform.h"
#include "platform/services/Services.h"
#include "scenes/GalleryScene.h"
#include "scenes/PlumoraScene.h"

namespace quill {

void PlayCommand::addOptions(CLI::App& parser) {
    PlayOptions& o = options_;
    parser.add_option("--frames", o.frames, "Run this many frames, then quit")
        ->check(CLI::NonNegativeNumber);
    parser.add_option("--screenshot", o.screenshot, "Save the last frame as PNG (with --frames)");
    parser.add_option("--assets", o.assetsDir,
                      "The folder of sounds (default: next to the binary)");
    parser.add_option("--prefs", o.prefsFile,
                      "The preferences file (default: the user's data folder)");
    parser.add_flag("--memory-prefs", o.memoryPrefs, "Keep preferences in memory only");
    parser.add_option("--width", o.width, "Window width")->check(CLI::Range(90, 8192));
    parser.add_option("--height", o.height, "Window height")->check(CLI::Range(160, 8192));
    parser.add_option("--scene", o.scene, "The scene to start in");
    parser.add_option("--seed", o.seed, "The match's seed (default: a fresh one, logged)");
    parser.add_option("--difficulty", o.difficulty, "The match's difficulty, 0 to 3")
        ->check(CLI::Range(0, 3));
    parser.add_flag("--autoplay", o.autoplay, "Let the bot play the match");
    parser.add_option("--bot", o.bot, "How the bot plays with --autoplay")
        ->check(CLI::IsMember({"careful", "fast", "sloppy"}));
    parser.add_option("--record", o.record, "Write the match record to this file at the end");
}

void PlayCommand::registerScenes(qm::SceneManager& scenes) {
    // Until the menu exists the game opens on the match; when the summary would hand back to
    // the platform, the scene's default ends the game.
    registerPlumoraScene(scenes);
    scenes.add(kGallerySceneName, buildGalleryScene);
}

const char* PlayCommand::firstScene() {
    return kPlumoraSceneName;
}

int PlayCommand::run() const {
    const PlayOptions& o = options_;
    if (!o.screenshot.empty() && o.frames <= 0) {
        qm::Log::error("--screenshot needs --frames N");
        return 2;
    }
    try {
        // The window first: the clipboard and the audio device want SDL up, and the window
        // must outlive the engine whose pictures it holds.
        qm::SdlApp app({.width = o.width, .height = o.height});

        qm::EngineConfig config;
        config.assetsDir = o.assetsDir;
        if (!o.memoryPrefs) {
            const std::filesystem::path prefs =
                o.prefsFile.empty() ? qm::Prefs::defaultPath() : o.prefsFile;
            if (!prefs.empty()) config.prefsFile = prefs;
        }
        config.audioBackend = qm::SdlAudioBackend::openOrSilent();
        auto services = std::make_unique<qm::Services>(qm::Services::desktop());
        services->share = std::make_unique<qm::SdlShare>();
        services->url = std::make_unique<qm::SdlUrlOpener>();
        auto* platform = dynamic_cast<qm::LocalPlatform*>(services->platform.get());
        config.services = std::move(services);
        const qm::MatchInfo match{.isCash = false,
                                  .gameParams = {{"difficult", std::to_string(o.difficulty)}}};
        std::uint64_t seed = 0;
        if (platform != nullptr) {
            platform->setMatch(match);
            seed = o.seed ? *o.seed : platform->beginMatch();
            if (o.seed) platform->beginMatch(seed);
            qm::Log::info("Match seed " + std::to_string(seed));
        }
        // A recorded match's cosmetic randomness follows its seed, as a replay's does.
        if (!o.record.empty()) config.randomSeed = seed;

        qm::Engine engine(std::move(config));
        registerScenes(engine.scenes());
        const std::string first = o.scene.empty() ? firstScene() : o.scene;
        if (!engine.scenes().has(first)) {
            qm::Log::error("No scene named '" + first + "'");
            return 2;
        }
        engine.scenes().load(first);
        std::unique_ptr<WindowRecording> recording;
        if (!o.record.empty())
            recording = std::make_unique<WindowRecording>(engine, seed, match,
                                                          o.autoplay ? "bot " + o.bot : "player");
        MatchBot* bot = nullptr;
        if (o.autoplay) {
            bot = &engine.scene().create({.name = "MatchBot"}).add<MatchBot>();
            bot->profile = *BotProfile::named(o.bot);
            if (o.seed) bot->seed(*o.seed);
        }
        const int code = app.run(engine, {.frames = o.frames, .screenshot = o.screenshot});
        if (recording) recording->save(o.record, bot);
        return code;
    } catch (const std::exception& e) {
        qm::Log::error(e.what());
        return 1;
    }
}

}  // namespace quill
