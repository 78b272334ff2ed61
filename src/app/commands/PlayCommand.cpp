/*
 * Declares the play options, registers the game's scenes and runs the engine in a window. run()
 * opens the window, gathers the services into a config and moves that config into the engine, so
 * pointers and paths needed later are taken out before the move. A run has either the local
 * platform or a server's, and the steps for each are guarded by a pointer that is null for the
 * other. The first scene is loaded before the platform manager and the bots, which are added to
 * the current scene. Locals are destroyed in reverse, so their order of declaration matters.
 */
#include "app/commands/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/FiniteNumber.h"
#include "app/SeedOption.h"
#include "app/bots/MatchBot.h"
#include "app/bots/RoadPilot.h"
#include "app/commands/ScoreProgress.h"
#include "app/commands/ServerPlay.h"
#include "app/replay/LedgerKeeper.h"
#include "app/replay/MatchRecorder.h"
#include "platform/backend/WindowModule.h"
#include "platform/engine/Engine.h"
#include "platform/files/OutputFile.h"
#include "platform/log/Log.h"
#include "platform/log/QuotedInput.h"
#include "platform/prefs/DataFiles.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Notifications.h"
#include "platform/services/Services.h"
#include "platform/ui/SpriteCache.h"
#include "platform/ui/Toast.h"
#include "record/SeedCommitment.h"
#include "scenes/GalleryScene.h"
#include "scenes/GameIcon.h"
#include "scenes/MenuScene.h"
#include "scenes/PlumoraScene.h"
#include "shell/PreferenceKeys.h"
#include "tournament/client/ServerPlatform.h"
#include "tournament/local/Ledger.h"
#include "tournament/local/LocalPlatform.h"
#include "tournament/local/LocalServices.h"
#include "tournament/local/PlatformManager.h"
#include "tournament/local/ResultsOverlay.h"

namespace game {
namespace {

// Flags add up over the names: "load" and "show" together set those two and leave initialization
// off, and a repeated name changes nothing.
engine::AdsFaults adsFaults(const std::vector<std::string>& names) {
    engine::AdsFaults faults;
    for (const std::string& name : names) {
        faults.initialization |= name == "init";
        faults.load |= name == "load";
        faults.show |= name == "show";
    }
    return faults;
}

// The platform's results overlay, shown while a submission waits for a retry.
void showResultsOverlay(engine::Engine& engine, tournament::LocalPlatform& platform) {
    // The score comes with the call, but the reason is read from the platform at that moment; an
    // empty reason means that the score was received. The callback holds references to the engine
    // and the platform, so it must not be called after either is gone.
    platform.setOnResults([&engine, &platform](int32_t score) {
        const std::string& reason = platform.lastFailure();
        tournament::ResultsOverlay::show(
            engine.scene(), score,
            reason.empty() ? "Score received" : "Not accepted yet: " + reason + ". Retrying...");
    });
}

// Long enough to read an address.
constexpr float kLinkFailedToast_s = 5;

// What the player reads when no browser opened a link: the address on a line of its own, broken
// after the host when it is long, so it stays inside the toast.
std::string linkFailedText(const std::string& url, bool copied) {
    constexpr std::size_t kLongestLine = 44;
    std::string shown = url;
    // The search for the path starts three characters past "://", so the scheme's own slashes are
    // not taken for it: with "://" at 5, it starts at 8. Text without "://" gives npos for both,
    // which also keeps the 3 from being added to npos.
    const std::size_t host = url.find("://");
    const std::size_t path = host == std::string::npos ? host : url.find('/', host + 3);
    // The break goes in front of the path's slash. A 44-character address stays whole and one of
    // 45 is split, unless it has no path to split at.
    if (url.size() > kLongestLine && path != std::string::npos) shown.insert(path, "\n");
    return (copied ? "No browser found: the link is on the clipboard\n"
                   : "No browser found for\n") +
           shown;
}

// "Menu (the default), PlumoraScene, Gallery": from the table, once, so --help builds no engine.
const std::string& sceneList() {
    static const std::string text = [] {
        std::string out;
        for (const char* name : PlayCommand::sceneNames()) {
            if (!out.empty()) out += ", ";
            out += name;
            // Compared as string_view so that the text counts and not the pointers.
            if (std::string_view(name) == PlayCommand::firstScene()) out += " (the default)";
        }
        return out;
    }();
    return text;
}

}  // namespace

// The parser writes through references into options_, so this command must stay alive and in place
// until parsing is over. An option that is not given leaves the default from PlayOptions.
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
    parser.add_option("--scene", o.scene, "The scene to start in: " + sceneList());
    addSeedOption(parser, o.seed,
                  "The match's seed (default: a fresh one, logged); from the menu "
                  "(--scene Menu), the lobby's first match");
    parser.add_option("--difficulty", o.difficulty, "The match's difficulty, 0 to 3")
        ->check(CLI::Range(0, 3));
    parser.add_flag("--autoplay", o.autoplay,
                    "Let the bot play: from the menu the whole road, menu to lobby to match and "
                    "back");
    parser.add_option("--matches", o.matches, "With --autoplay from the menu: matches to play")
        ->check(CLI::PositiveNumber);
    parser.add_flag("--fixed-step", o.fixedStep,
                    "Advance 1/60 s a frame without waiting (the same frames every run)");
    parser.add_option("--dump-draws", o.dumpDraws,
                      "Write each drawn frame's draw calls, pixels filled and draw list here");
    parser.add_option("--bot", o.bot, "How the bot plays with --autoplay")
        ->check(CLI::IsMember({"careful", "fast", "sloppy"}));
    // NaN is neither below 1 nor above 3600, so a range test alone is no sure guard against it;
    // the value is checked for being finite as well.
    parser.add_option("--match-time", o.matchTime_s, "The match clock's length in seconds")
        ->check(finiteNumber())
        ->check(CLI::Range(1.0f, 3600.0f));
    parser
        .add_option("--submit-failures", o.submitFailures,
                    "The platform fails this many score submissions first")
        ->check(CLI::NonNegativeNumber);
    parser.add_option("--ads-fault", o.adsFaults, "Make the house ads fail: init, load or show")
        ->check(CLI::IsMember({"init", "load", "show"}));
    parser.add_option("--record", o.record,
                      "Also write each match's record to this file (the last one stays)");
    parser.add_option("--platform", o.platformUrl,
                      "Play a platform server's tournaments (quillmere serve at this URL) "
                      "instead of the local platform");
}

// Adds the scenes in the order that sceneNames() lists them. The two must be changed together,
// since --help and the message for an unknown scene take their names from that list.
void PlayCommand::registerScenes(engine::SceneManager& scenes, float matchTime_s,
                                 MatchHooks hooks) {
    // The build's order: the menu first; the pictures' gallery is the menu's scene at position 2.
    registerMenuScene(scenes);
    const PlumoraSceneOptions match{.onReturnToPlatform = std::move(hooks.onReturnToPlatform),
                                    .matchTime_s = matchTime_s};
    // The builder owns its copy of the match options and the hook, because it runs long after this
    // call has returned. The hook comes first, so whatever it prepares is ready before the scene's
    // objects exist.
    scenes.add(kPlumoraSceneName, [match, before = std::move(hooks.beforeBuild)](engine::Scene& s) {
        if (before) before();
        buildPlumoraScene(s, match);
    });
    scenes.add(kGallerySceneName, buildGalleryScene);
}

std::span<const char* const> PlayCommand::sceneNames() {
    // Static storage keeps the array alive after the return; the span only points at it.
    static constexpr const char* kNames[] = {kMenuSceneName, kPlumoraSceneName, kGallerySceneName};
    return kNames;
}

const char* PlayCommand::firstScene() {
    return kMenuSceneName;
}

// The manager goes into the engine's current scene, so a scene must have been loaded before this
// is called.
void PlayCommand::addPlatformManager(engine::Engine& engine, float matchTime_s) {
    engine::Scene& scene = engine.scene();
    auto& manager = scene.create({.name = "PlatformManager"}).add<tournament::PlatformManager>();
    manager.scenes = {.match = kPlumoraSceneName, .menu = kMenuSceneName};
    manager.matchTime_s = matchTime_s;
}

// Returns 2 for options that cannot be honoured, 1 when something throws or an output file fails,
// and otherwise the window's own code.
int PlayCommand::run() const {
    const PlayOptions& o = options_;
    // With 0 frames the game runs until it is closed, so there is no set last frame to save; this
    // is refused before a window opens.
    if (!o.screenshot.empty() && o.frames <= 0) {
        engine::Log::error("--screenshot needs --frames N");
        return 2;
    }
    if (!o.platformUrl.empty()) {
        if (const auto why = ServerPlay::refusal(o)) {
            engine::Log::error(*why);
            return 2;
        }
    }
    try {
        // The window's libraries load only now, so commands without one never map them; the
        // module outlives all it makes.
        const engine::WindowModule module = engine::WindowModule::load();
        engine::WindowBackend& backend = module.backend();
        // The window first: the clipboard and the audio device want SDL up, and the window
        // must outlive the engine whose pictures it holds.
        const std::unique_ptr<engine::GameWindow> app =
            backend.openWindow({.width = o.width, .height = o.height, .cascade = true});
        // 64 px is plenty for title bars and task switchers, and paints in about 1 ms.
        app->setIcon(*paintGameIcon(64));
        app->useSpriteCache(engine::SpriteCache::defaultFolder());

        engine::EngineConfig config;
        config.assetsDir = o.assetsDir;
        // Prefs stay unset with --memory-prefs or when no default path is known. The reminders,
        // levels and ledger locations below are derived from this path, so they follow the same
        // choice.
        if (!o.memoryPrefs) {
            const std::filesystem::path prefs =
                o.prefsFile.empty() ? engine::Prefs::defaultPath() : o.prefsFile;
            if (!prefs.empty()) config.prefsFile = prefs;
        }
        config.prefsMerges = PreferenceKeys::merges();
        // Begins with the full set of local services; a platform URL replaces just the platform,
        // and the window's module fills in sharing, links, haptics and downloads.
        auto services = std::make_unique<engine::Services>(tournament::localServices());
        tournament::ServerPlatform* server = nullptr;
        if (!o.platformUrl.empty()) {
            try {
                auto adapter = ServerPlay::platformFor(o.platformUrl, config.prefsFile);
                // The plain pointer is taken before the adapter is moved into the services, which
                // own it from then on. It is used below to set up play on the server.
                server = adapter.get();
                services->platform = std::move(adapter);
            } catch (const std::exception& e) {
                engine::Log::error("--platform: " + std::string(e.what()));
                return 2;
            }
        }
        // This and onLinkFailed are declared before the engine so that they outlive it: the
        // services it takes over hold references to them. Until they are filled in, a call does
        // nothing.
        std::function<void()> onShared;  // set once the engine is up
        services->share = backend.clipboardShare([&onShared] {
            if (onShared) onShared();
        });
        std::function<void(const std::string&, bool)> onLinkFailed;  // set once the engine is up
        services->url = backend.urlOpener([&onLinkFailed](const std::string& url, bool copied) {
            if (onLinkFailed) onLinkFailed(url, copied);
        });
        services->haptics = backend.rumbleHaptics();
        services->downloads = backend.downloads();
        // After the last SDL subsystem the main thread starts: the device probe runs beside
        // the first frame instead of before it.
        config.audioBackend = backend.openAudioInBackground();
        services->notifications = std::make_unique<engine::DesktopNotifications>(
            engine::fileBesidePrefs(config.prefsFile, engine::kRemindersFileName),
            engine::systemNotifier());
        // Null when the server's adapter has taken the local platform's place, which switches off
        // the local steps below. It must be read here, while services still holds the platform;
        // the next lines move it away.
        auto* platform = dynamic_cast<tournament::LocalPlatform*>(services->platform.get());
        services->ads->setFaults(adsFaults(o.adsFaults));
        config.services = std::move(services);
        // A seed names a match: without a scene asked for, the game opens straight on it.
        const std::string first =
            !o.scene.empty() ? o.scene : (o.seed ? kPlumoraSceneName : firstScene());
        const bool road = first == kMenuSceneName;
        if (platform != nullptr) {
            platform->useLevels(tournament::PlatformLevels(
                engine::fileBesidePrefs(config.prefsFile, engine::kPlatformDatabaseFileName)));
            // Without a preferences file there is no place to keep a ledger, so it lives in memory
            // and is lost when the run ends.
            platform->useLedger(
                config.prefsFile
                    ? tournament::Ledger::open(tournament::Ledger::locationFor(*config.prefsFile))
                    : tournament::Ledger::inMemory());
            platform->failNextSubmissions(o.submitFailures);
            // The commitment is computed by the game's own function, handed in here as a callback
            // from seed and match id to text.
            platform->setSeedCommitter([](std::uint64_t seed, const std::string& id) {
                return game::SeedCommitment::of(seed, id);
            });
            platform->settleEarlierRuns();
        }
        // Parameters travel as text, so difficulty 2 is passed as "2" under the key "difficult".
        const engine::MatchInfo match{.isCash = false,
                                      .gameParams = {{"difficult", std::to_string(o.difficulty)}}};
        std::uint64_t seed = 0;
        // Straight into a match, this run's match is dealt now; the lobby deals its own.
        if (platform != nullptr && !road) {
            platform->setMatch(match);
            // A given seed is used as it is, and 0 counts as given because the option is an
            // optional. Without one, beginMatch() picks the seed and returns it, so each path
            // starts one match.
            seed = o.seed ? *o.seed : platform->beginMatch();
            if (o.seed) platform->beginMatch(seed);
            engine::Log::info("Match seed " + std::to_string(seed));
        }
        // The whole road on a known match: the lobby deals this seed first (and shows its
        // commitment), later matches fresh ones.
        if (platform != nullptr && road && o.seed) platform->dealNextMatch(*o.seed);

        // Copied out because the config is moved into the engine on the next line, and the
        // server's play still needs the path.
        const std::optional<std::filesystem::path> prefsFile = config.prefsFile;
        engine::Engine engine(std::move(config));
        engine.setDrawsFrames(true);
        // Subscribed before the first scene is loaded further down; otherwise a run that opens
        // straight on a match would miss its loaded event and report no score progress.
        if (platform != nullptr) {
            showResultsOverlay(engine, *platform);
            ScoreProgress::followMatches(engine, *platform);
        }
        onShared = [&engine] {
            engine::showToast(engine.scene(),
                              "Copied to the clipboard: paste it anywhere to share");
        };
        onLinkFailed = [&engine](const std::string& url, bool copied) {
            engine::showToast(engine.scene(), linkFailedText(url, copied), kLinkFailedToast_s);
        };
        // Every match is recorded: beside its ledger row, or sent to the platform server with
        // its score (and the last to --record).
        std::optional<ServerPlay> onServer;
        std::unique_ptr<MatchKeeper> ledgerKeeper;
        if (server != nullptr) onServer.emplace(*server, o.platformUrl, prefsFile);
        if (platform != nullptr) ledgerKeeper = std::make_unique<LedgerKeeper>(*platform);
        // The recorder gets a plain pointer to the server's keeper or the ledger's, or null when
        // there is neither. Both are declared above it, so they are still there when it is
        // destroyed.
        MatchRecorder recorder(engine, onServer ? &onServer->keeper() : ledgerKeeper.get(),
                               {.player = o.autoplay ? "bot " + o.bot : "player",
                                .matchTime_s = o.matchTime_s,
                                .file = o.record});
        registerScenes(engine.scenes(), o.matchTime_s,
                       {.beforeBuild = [&recorder] { recorder.beforeBuild(); },
                        .onReturnToPlatform = [&recorder] { recorder.handedBack(); }});
        // Checked before loading, so a mistyped --scene ends with the list of names. The name is
        // user input and is therefore quoted in the message.
        if (!engine.scenes().has(first)) {
            engine::Log::error("No scene named " + engine::quotedInput(first) + " (there are " +
                               sceneList() + ")");
            return 2;
        }
        engine.scenes().load(first);
        if (onServer)
            onServer->addManager(engine);
        else
            addPlatformManager(engine, o.matchTime_s);
        // From the menu, RoadPilot plays o.matches matches across scenes. In a scene opened
        // directly, a single MatchBot is added and --matches has no effect. Both dereference the
        // named profile, which relies on --bot accepting just careful, fast and sloppy.
        if (o.autoplay && road) {
            auto& pilot = engine.scene().create({.name = "RoadPilot"}).add<RoadPilot>();
            pilot.matches = o.matches;
            pilot.bot = *BotProfile::named(o.bot);
        } else if (o.autoplay) {
            auto& bot = engine.scene().create({.name = "MatchBot"}).add<MatchBot>();
            bot.profile = *BotProfile::named(o.bot);
            // The match seed is also given to the bot when one was asked for; without it the bot
            // keeps its own default.
            if (o.seed) bot.seed(*o.seed);
        }
        // Opened before the run so that an unwritable path is reported at once and not after the
        // whole game. The window gets a pointer to its stream, which has to be withdrawn before
        // the file is finished.
        std::optional<engine::OutputFile> dump;
        if (!o.dumpDraws.empty()) {
            dump.emplace(o.dumpDraws);
            if (dump->failed()) {
                engine::Log::error("Cannot write the draw dump " + o.dumpDraws.string() + " (" +
                                   dump->failure() + ")");
                return 2;
            }
            app->dumpDrawsTo(&dump->stream());
        }
        const int code = app->run(
            engine, {.frames = o.frames, .screenshot = o.screenshot, .fixedStep = o.fixedStep});
        // Closed before failed() is asked below, so trouble while finishing the record still
        // counts in the exit code.
        recorder.close();
        bool dumped = true;
        if (dump) {
            // The window lets go of the stream first, so nothing more is drawn into the file while
            // it is committed.
            app->dumpDrawsTo(nullptr);
            dumped = dump->commit();
            if (!dumped) {
                engine::Log::error("Could not write the draw dump " + o.dumpDraws.string() + " (" +
                                   dump->failure() + ")");
            }
        }
        // The window's code wins: 3 stays 3 whatever happened to the files. With code 0, a failed
        // record or an uncommitted dump gives 1, and 0 means that all of them succeeded.
        return code != 0 ? code : recorder.failed() || !dumped ? 1 : 0;
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
        return 1;
    }
}

}  // namespace game
