/*
 * Prints what a match draws from its random stream as one line of JSON. addTo lets the parser fill
 * in either a seed or a stream file, run builds a headless match from it, and deal reads or makes
 * the draws in a fixed order: power-ups and background, then the card, then the balls. They share
 * one stream, so changing that order changes the values later draws receive.
 */
#include "app/DrawsCommand.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/HeadlessMatch.h"
#include "app/StreamFile.h"
#include "card/BingoCardView.h"
#include "core/BingoBallGenerator.h"
#include "core/BingoCardsFactory.h"
#include "core/BingoLetterCaster.h"
#include "platform/engine/Scene.h"
#include "scenes/PlumoraScene.h"
#include "scoring/powerups.h"

namespace quill {
namespace {

// A failure that is the input's fault: exit code 2.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Looks at the platform's recorded failure instead of waiting for an exception, so a shortage that
// was swallowed on the way still ends as the input's fault.
void checkStream(HeadlessMatch& match) {
    if (const auto& failure = match.platform().failure())
        throw BadInput("the stream ran out after " + std::to_string(match.platform().valuesUsed()) +
                       " values (" + *failure + ")");
}

nlohmann::ordered_json deal(HeadlessMatch& match) {
    qm::Scene& scene = match.engine().scene();
    // Checked before the null test below, so a stream too short to set up the match is reported as
    // bad input with exit code 2, not as a missing object with exit code 1.
    checkStream(match);
    const powerups* power = powerups::instance.get();
    if (power == nullptr) throw std::runtime_error("the match scene has no powerups");

    auto* factory = scene.findObjectOfType<BingoCardsFactory>();
    if (factory == nullptr) throw std::runtime_error("the match scene has no card factory");
    factory->CreateAndLayout(BingoCardsLayout::SingleCard);
    checkStream(match);
    const auto* card = scene.findObjectOfType<BingoCardView>();
    if (card == nullptr) throw std::runtime_error("the card factory made no card");

    nlohmann::ordered_json balls = nlohmann::ordered_json::array();
    BingoBallGenerator caller(scene);
    for (int i = 0; i < 75; ++i) {
        try {
            const BingoBall ball = caller.GenerateRandomBingoBall();
            balls.push_back({BingoLetterCaster::BingoLetterToString(ball.Letter()), ball.Number()});
        } catch (const std::exception&) {
            // When the stream ran dry this throws BadInput in place of the caught exception;
            // otherwise the original error goes on and gives exit code 1.
            checkStream(match);
            throw;
        }
    }

    nlohmann::ordered_json out;
    out["powerups"] = power->PowerupKinds();
    out["background"] = power->BackgroundIndex();
    out["background_count"] = kMatchBackgroundCount;
    out["card"] = card->numbersOnCard();
    out["balls"] = std::move(balls);
    // Read last, so the count includes the values used by the card and the 75 balls.
    out["values_used"] = match.platform().valuesUsed();
    return out;
}

}  // namespace

CLI::App& DrawsCommand::addTo(CLI::App& parser) {
    CLI::App& command = *parser.add_subcommand(
        "draws", "Print a match's draws (power-ups, background, card, balls) as JSON");
    auto* seed = command.add_option("--seed", seed_, "The local platform's match seed");
    auto* stream = command.add_option("--stream", streamFile_,
                                      "A stream file: one value in [0, 1) per line, used in order");
    seed->excludes(stream);
    stream->excludes(seed);
    // Exactly one option must be given, which lets run take an unset seed to mean that a stream
    // file was named.
    command.require_option(1);
    return command;
}

int DrawsCommand::run(std::ostream& out, std::ostream& err) const {
    try {
        MatchStream stream;
        if (seed_) {
            stream.seed = *seed_;
        } else {
            stream.values = readStreamFile(streamFile_);
        }
        HeadlessMatch match(stream);
        out << deal(match).dump() << '\n';
        return 0;
    } catch (const StreamFileError& e) {
        err << "quillmere draws: " << e.what() << '\n';
        return 2;
    } catch (const BadInput& e) {
        err << "quillmere draws: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << "quillmere draws: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace quill
