/*
 * Builds a local match from a record and runs it in a window on the recorded input. Order matters:
 * the platform gets its match and seed, and the preferences are filled in, before the scene loads,
 * so they are in place when it is built; the summary's date can be set only once that scene
 * exists.
 */
#include "app/replay/WindowReplay.h"

#include <exception>
#include <memory>
#include <ostream>

#include "app/commands/PlayCommand.h"
#include "app/replay/SummaryDate.h"
#include "platform/backend/WindowModule.h"
#include "platform/engine/Engine.h"
#include "platform/services/Services.h"
#include "record/MatchPreferences.h"
#include "record/MatchRecord.h"
#include "scenes/PlumoraScene.h"
#include "tournament/local/LocalPlatform.h"
#include "tournament/local/LocalServices.h"

namespace game {

int replayInWindow(const MatchRecord& record, std::ostream& err) {
    try {
        // Declared first and so destroyed last, after the window and the engine that use its
        // backend.
        const engine::WindowModule module = engine::WindowModule::load();
        const std::unique_ptr<engine::GameWindow> app = module.backend().openWindow({});
        engine::EngineConfig config;
        config.audioBackend = module.backend().openAudioOrSilent();
        auto services = std::make_unique<engine::Services>(tournament::localServices());
        // The ads the match had: a headless match's completed at once.
        if (record.ads == MatchRecord::Ads::Instant)
            services->ads = std::make_unique<engine::RecordingAds>();
        // Done before services moves into config, which leaves the local pointer empty.
        if (auto* platform = dynamic_cast<tournament::LocalPlatform*>(services->platform.get())) {
            platform->setMatch(record.match);
            platform->beginMatch(record.seed);
        }
        config.services = std::move(services);
        // Cosmetic randomness follows the match, as it did when the record was made.
        config.randomSeed = record.seed;
        engine::Engine engine(std::move(config));
        engine.setDrawsFrames(true);
        MatchPreferences::load(record.preferences, engine.prefs());
        PlayCommand::registerScenes(engine.scenes(), record.matchTime_s);
        engine.scenes().load(kPlumoraSceneName);
        SummaryDate::replay(engine.scene(), record.summaryDate);
        return app->run(engine, {.tape = &record.input});
    } catch (const std::exception& e) {
        // Exceptions from the setup and from the run both end here, as one line and exit code 1.
        err << "quillmere replay: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace game
