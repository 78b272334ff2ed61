/*
 * Runs the windowed game from parsed options and turns failures into exit codes. addOptions binds
 * the parser to the options that run reads later. run opens the window, assembles the services,
 * begins a match on the local platform, moves everything into the engine, loads the first scene
 * and, if asked, adds a bot before entering the frame loop. The match is begun before the scene is
 * loaded, and the scenes are registered before one is looked up by name.
 */
#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <memory>
#include <string>

#include "app/MatchBot.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/backend/sdl/SdlShare.h"
#include "platform/backend/sdl/SdlSpriteImage.h"
#include "platform/backend/sdl/SdlUrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Ledger.h"
#include "platform/services/LocalPlatform.h"
#include "platform/services/ResultsOverlay.h"
#include "platform/services/Services.h"
#include "scenes/GalleryScene.h"
#include "scenes/GameIcon.h"
#include "scenes/PlumoraScene.h"

namespace quill {
namespace {

// The flags are or-ed together, so several names add up and a repeated name changes nothing:
// "load" and "show" set those two and leave initialization alone.
qm::AdsFaults adsFaults(const std::vector<std::string>& names) {
    qm::AdsFaults faults;
    for (const std::string& name : names) {
        faults.initialization |= name == "init";
        faults.load |= name == "load";
        faults.show |= name == "show";
    }
    return faults;
}

// The platform's results overlay, shown while a submission waits for a retry.
void showResultsOverlay(qm::Engine& engine, qm::LocalPlatform& platform) {
    // The callback holds references to the engine and the platform, so both must still exist when
    // a result arrives. The failure reason and the current scene are looked up at that moment, not
    // at registration.
    platform.setOnResults([&engine, &platform](int32_t score) {
        const std::string& reason = platform.lastFailure();
        qm::ResultsOverlay::show(
            engine.scene(), score,
            reason.empty() ? "Score received" : "Not accepted yet: " + reason + ". Retrying...");
    });
}

// "PlumoraScene (the default), Gallery": the names as the game registers them.
std::string sceneNames() {
    // A throwaway engine is filled through registerScenes, so the help text and the unknown-scene
    // error list the names actually registered, without a second list to maintain.
    qm::Engine probe;
    PlayCommand::registerScenes(probe.scenes());
    std::string out;
    for (const std::string& name : probe.scenes().names()) {
        if (!out.empty()) out += ", ";
        out += name;
        if (name == PlayCommand::firstScene()) out += " (the default)";
    }
    return out;
}

}  // namespace

// The parser writes straight into options_, so this object must stay alive and in place until
// parsing is done.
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
    parser.add_option("--scene", o.scene, "The scene to start in: " + sceneNames());
    parser.add_option("--seed", o.seed, "The match's seed (default: a fresh one, logged)");
    parser.add_option("--difficulty", o.difficulty, "The match's difficulty, 0 to 3")
        ->check(CLI::Range(0, 3));
    parser.add_flag("--autoplay", o.autoplay, "Let the bot play the match");
    parser.add_option("--bot", o.bot, "How the bot plays with --autoplay")
        ->check(CLI::IsMember({"careful", "fast", "sloppy"}));
    parser.add_option("--match-time", o.matchTime_s, "The match clock's length in seconds")
        ->check(CLI::Range(1.0f, 3600.0f));
    parser
        .add_option("--submit-failures", o.submitFailures,
                    "The platform fails this many score submissions first")
        ->check(CLI::NonNegativeNumber);
    parser.add_option("--ads-fault", o.adsFaults, "Make the house ads fail: init, load or show")
        ->check(CLI::IsMember({"init", "load", "show"}));
}

void PlayCommand::registerScenes(qm::SceneManager& scenes, float matchTime_s) {
    // Until the menu exists the game opens on the match; when the summary would hand back to
    // the platform, the scene's default ends the game.
    registerPlumoraScene(scenes, {.matchTime_s = matchTime_s});
    scenes.add(kGallerySceneName, buildGalleryScene);
}

const char* PlayCommand::firstScene() {
    return kPlumoraSceneName;
}

int PlayCommand::run() const {
    const PlayOptions& o = options_;
    // Without a positive frame count there is no defined last frame to save, so the combination is
    // refused as a usage error before any window opens.
    if (!o.screenshot.empty() && o.frames <= 0) {
        qm::Log::error("--screenshot needs --frames N");
        return 2;
    }
    try {
        // The window first: the clipboard and the audio device want SDL up, and the window
        // must outlive the engine whose pictures it holds.
        qm::SdlApp app({.width = o.width, .height = o.height, .cascade = true});
        // 64 px is plenty for title bars and task switchers, and paints in about 1 ms.
        qm::setWindowIcon(app.window().window(), *paintGameIcon(64));

        qm::EngineConfig config;
        config.assetsDir = o.assetsDir;
        if (!o.memoryPrefs) {
            const std::filesystem::path prefs =
                o.prefsFile.empty() ? qm::Prefs::defaultPath() : o.prefsFile;
            // An empty default path leaves prefsFile unset, just as --memory-prefs does, and the
            // ledger below is then kept in memory too.
            if (!prefs.empty()) config.prefsFile = prefs;
        }
        config.audioBackend = qm::SdlAudioBackend::openOrSilent();
        auto services = std::make_unique<qm::Services>(qm::Services::desktop());
        services->share = std::make_unique<qm::SdlShare>();
        services->url = std::make_unique<qm::SdlUrlOpener>();
        // Taken before the services are moved away. Moving the unique_ptr does not move the object
        // it owns, so the raw pointer stays usable afterwards. It is null when the platform is of
        // another type, and the local match setup is then skipped.
        auto* platform = dynamic_cast<qm::LocalPlatform*>(services->platform.get());
        services->ads->setFaults(adsFaults(o.adsFaults));
        config.services = std::move(services);
        if (platform != nullptr) {
            platform->setMatch(
                {.isCash = false, .gameParams = {{"difficult", std::to_string(o.difficulty)}}});
            // The ledger follows the preferences: a file located from the preferences path when
            // there is one, otherwise memory that ends with the process.
            platform->useLedger(config.prefsFile
                                    ? qm::Ledger::open(qm::Ledger::locationFor(*config.prefsFile))
                                    : qm::Ledger::inMemory());
            platform->failNextSubmissions(o.submitFailures);
            // beginMatch runs once on either path. Without --seed it picks the seed and returns
            // it; with --seed the given value is passed in. Zero counts as a given seed, because
            // the test is whether the option is set, not its value.
            const std::uint64_t seed = o.seed ? *o.seed : platform->beginMatch();
            if (o.seed) platform->beginMatch(seed);
            qm::Log::info("Match seed " + std::to_string(seed));
        }

        // The engine takes over the config and the services in it, so config must not be read
        // after this line.
        qm::Engine engine(std::move(config));
        if (platform != nullptr) showResultsOverlay(engine, *platform);
        registerScenes(engine.scenes(), o.matchTime_s);
        const std::string first = o.scene.empty() ? firstScene() : o.scene;
        // Checked before loading, so a mistyped name gives exit code 2 and the list of valid
        // names.
        if (!engine.scenes().has(first)) {
            qm::Log::error("No scene named '" + first + "' (there are " + sceneNames() + ")");
            return 2;
        }
        engine.scenes().load(first);
        if (o.autoplay) {
            // The bot is created in the scene just loaded, so this has to follow load.
            auto& bot = engine.scene().create({.name = "MatchBot"}).add<MatchBot>();
            // The dereference relies on BotProfile knowing the names that the --bot check admits;
            // a name added there needs a profile as well.
            bot.profile = *BotProfile::named(o.bot);
            if (o.seed) bot.seed(*o.seed);
        }
        return app.run(engine, {.frames = o.frames, .screenshot = o.screenshot});
    } catch (const std::exception& e) {
        qm::Log::error(e.what());
        return 1;
    }
}

}  // namespace quill
