/*
 * Deals a match's random draws without playing it and prints them as one line of JSON. Parsing
 * through the command set up by addTo fills in the seed or the file name, so run has to come after
 * it. run turns that choice into a MatchStream and hands it to deal, where the power-ups, the card
 * and the caller draw in turn from one counting platform. Failures travel up as exceptions, and
 * run turns them into a message and an exit code.
 */
#include "app/commands/DrawsCommand.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/SeedOption.h"
#include "app/replay/MatchStreamPlatform.h"
#include "core/BingoBallGenerator.h"
#include "core/BingoCardNumbersGenerator.h"
#include "core/BingoLetterCaster.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/services/Services.h"
#include "scenes/PlumoraScene.h"
#include "scoring/powerups.h"

namespace game {
namespace {

// A failure that is the input's fault: exit code 2.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The stream's fault, if a draw failed: a bad line in the file, or too few values.
void checkStream(CountingPlatform& platform) {
    // Asked first, so that a bad line is reported as itself and not as a stream that ran out. When
    // the inner platform is no file reader the cast gives null, and only the recorded failure
    // counts.
    if (const auto* read = dynamic_cast<const StreamReaderPlatform*>(&platform.inner());
        read != nullptr && read->error()) {
        throw *read->error();
    }
    if (const auto& failure = platform.failure())
        throw BadInput("the stream ran out after " + std::to_string(platform.valuesUsed()) +
                       " values (" + *failure + ")");
}

// Only the stream and the generators, in the match's order: the power-ups' creation draws (by
// the component itself), the card's numbers, then the caller asked for all 75 balls.
nlohmann::ordered_json deal(const MatchStream& stream) {
    auto counting = makeMatchPlatform(stream, {});
    // Taken before the pointer is moved away: the services, and then the engine, own the platform,
    // so this reference is good for as long as `engine` lives.
    CountingPlatform& platform = *counting;
    auto services = std::make_unique<engine::Services>(engine::Services::recording());
    services->platform = std::move(counting);
    engine::EngineConfig config;
    config.services = std::move(services);
    engine::Engine engine(std::move(config));
    engine::Scene& scene = engine.scene();

    powerups* power = nullptr;
    {
        engine::Scene::Batch batch(scene);
        power = &scene.create({.name = "powerups"}).add<powerups>();
        power->Backgrounds.resize(kMatchBackgroundCount);
    }
    // A failed draw is recorded on the platform, so it is looked for here even when nothing was
    // thrown.
    checkStream(platform);

    BingoCardNumbers card{};
    nlohmann::ordered_json balls = nlohmann::ordered_json::array();
    try {
        // Card and caller share one stream, so swapping them would change the numbers both get.
        card = BingoCardNumbersGenerator(platform).GenerateRandomBingoCardNumbers();
        BingoBallGenerator caller(scene);
        for (int i = 0; i < 75; ++i) {
            const BingoBall ball = caller.GenerateRandomBingoBall();
            balls.push_back({BingoLetterCaster::BingoLetterToString(ball.Letter()), ball.Number()});
        }
    } catch (const std::exception&) {
        // Throws the stream's own fault if there is one; otherwise the original exception goes on
        // unchanged.
        checkStream(platform);
        throw;
    }

    // ordered_json keeps the keys in the order they are assigned, so moving these lines changes
    // the output.
    nlohmann::ordered_json out;
    out["powerups"] = power->PowerupKinds();
    out["background"] = power->BackgroundIndex();
    out["background_count"] = kMatchBackgroundCount;
    out["card"] = card;
    out["balls"] = std::move(balls);
    out["values_used"] = platform.valuesUsed();
    return out;
}

}  // namespace

CLI::App& DrawsCommand::addTo(CLI::App& parser) {
    CLI::App& command = *parser.add_subcommand(
        "draws", "Print a match's draws (power-ups, background, card, balls) as JSON");
    auto* seed = addSeedOption(command, seed_, "The local platform's match seed");
    auto* stream = command.add_option("--stream", streamFile_,
                                      "A stream file: one value in [0, 1) per line, used in order");
    seed->excludes(stream);
    stream->excludes(seed);
    // Exactly one option must be given, which lets run take a missing seed to mean that a file was
    // named.
    command.require_option(1);
    return command;
}

int DrawsCommand::run(std::ostream& out, std::ostream& err) const {
    try {
        MatchStream stream;
        // Tests whether a seed was given, not its value, so a seed of 0 counts.
        if (seed_) {
            stream.seed = *seed_;
        } else {
            stream.reader = StreamReader::open(streamFile_);
        }
        // The whole deal is done before anything is written, so a failure leaves no partial JSON
        // on `out`.
        out << deal(stream).dump() << '\n';
        return 0;
    } catch (const StreamFileError& e) {
        err << "quillmere draws: " << e.what() << '\n';
        return 2;
    } catch (const BadInput& e) {
        err << "quillmere draws: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        // Has to stay last: BadInput is a std::exception too, and would end with 1 instead of 2 if
        // this clause came first.
        err << "quillmere draws: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace game
