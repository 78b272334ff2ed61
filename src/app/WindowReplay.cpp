/*
 * Plays a record back in a window: its match and seed go to the local platform, the seed also to
 * the engine, and its input to the app as the tape. A std::exception becomes an error line and
 * code 1.
 */
#include "app/WindowReplay.h"

#include <exception>
#include <memory>
#include <ostream>

#include "app/PlayCommand.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/services/LocalPlatform.h"
#include "platform/services/Services.h"
#include "record/MatchRecord.h"
#include "scenes/PlumoraScene.h"

namespace quill {

int replayInWindow(const MatchRecord& record, std::ostream& err) {
    try {
        // Declared first, so it is destroyed after the engine.
        qm::SdlApp app;
        qm::EngineConfig config;
        config.audioBackend = qm::SdlAudioBackend::openOrSilent();
        auto services = std::make_unique<qm::Services>(qm::Services::desktop());
        // Done before the services move into the config; a platform of another type is left as it
        // is.
        if (auto* platform = dynamic_cast<qm::LocalPlatform*>(services->platform.get())) {
            platform->setMatch(record.match);
            platform->beginMatch(record.seed);
        }
        config.services = std::move(services);
        // Cosmetic randomness follows the match, as it did when the record was made.
        config.randomSeed = record.seed;
        qm::Engine engine(std::move(config));
        PlayCommand::registerScenes(engine.scenes());
        engine.scenes().load(kPlumoraSceneName);
        return app.run(engine, {.tape = &record.input});
    } catch (const std::exception& e) {
        err << "quillmere replay: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace quill
