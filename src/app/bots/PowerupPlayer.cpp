/*
 * Handles the power-up side of a match for a bot, one frame at a time. Each update reads the state
 * held by the powerups component and works through it in a fixed order: tutorial, offered button,
 * free daub, ball pick. A timestamp for each holds when it was first noticed, with a negative
 * value for not yet, and the last three go through due for their reaction delay. Free daubs and
 * ball picks are both ranked by CellValue over the table from Lines. The result tells MatchBot
 * whether to skip its own play this frame.
 */
#include "app/bots/PowerupPlayer.h"

#include <array>
#include <string>
#include <vector>

#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "card/bingoballscript.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scoring/powerups.h"

namespace game {
namespace {

constexpr double kTutorialRead_s = 1.0;

struct Place {
    int row, column;
};

// The twelve lines and the four corners, as grid places.
const std::array<std::array<Place, 5>, 13>& Lines(std::array<int, 13>& lengths) {
    // Built on the first call and shared afterwards: 0 to 4 are rows, 5 to 9 columns, 10 and 11
    // the diagonals, 12 the corners.
    static const auto lines = [] {
        std::array<std::array<Place, 5>, 13> made{};
        for (int i = 0; i < 5; ++i) {
            for (int k = 0; k < 5; ++k) {
                made[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = {i, k};
                made[static_cast<std::size_t>(5 + i)][static_cast<std::size_t>(k)] = {k, i};
            }
            made[10][static_cast<std::size_t>(i)] = {i, i};
            made[11][static_cast<std::size_t>(i)] = {i, 4 - i};
        }
        // The fifth place is filler to fit the array; the length of 4 set below keeps the first
        // corner from being counted twice.
        made[12] = {{{0, 0}, {0, 4}, {4, 0}, {4, 4}, {0, 0}}};
        return made;
    }();
    lengths.fill(5);
    lengths[12] = 4;
    return lines;
}

void clickAt(engine::Engine& engine, const engine::SceneObject& o) {
    if (const auto* rect = o.get<engine::RectTransform>())
        engine.input().click(rect->worldCenter());
}

}  // namespace

int PowerupPlayer::CellValue(const BingoCardView& card, const CardNumberView& cell) {
    std::array<int, 13> lengths{};
    const auto& lines = Lines(lengths);
    int completes = 0, fullness = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        bool holdsCell = false;
        int marked = 0;
        for (int k = 0; k < lengths[l]; ++k) {
            const Place p = lines[l][static_cast<std::size_t>(k)];
            const CardNumberView* other = card.cellAt(p.row, p.column);
            if (other == &cell) holdsCell = true;
            if (other != nullptr && other->_marked) ++marked;
        }
        // Lines that miss the cell add nothing, however full they are.
        if (!holdsCell) continue;
        // For an unmarked cell, one mark short means this cell is the only gap left.
        if (marked == lengths[l] - 1) ++completes;
        fullness += marked;
    }
    // An unmarked cell lies on at most four lines with four marks each, so fullness stays at 16 or
    // less and never outweighs a completed line. A cell on a row with 4 marks and a column with 1
    // scores 100 + 5 = 105.
    return completes * 100 + fullness;
}

bool PowerupPlayer::due(double& since, double now) const {
    if (since < 0) since = now;
    if (now - since < reaction_s_) return false;
    since = -1;
    return true;
}

void PowerupPlayer::click(engine::Engine& engine, const engine::Scene& scene, const char* name) {
    if (const engine::SceneObject* o = scene.find(name)) {
        ++taps_;
        clickAt(engine, *o);
    }
}

bool PowerupPlayer::update(engine::Engine& engine, engine::Scene& scene, BingoCardView* card,
                           double now) {
    // The power-ups' own fields say what is on screen: no search of the scene every frame.
    const powerups* meter = powerups::instance.get();
    if (meter == nullptr) return false;
    if (meter->tutopanel && meter->tutopanel->activeInHierarchy()) {
        if (tutorialSince_ < 0) tutorialSince_ = now;
        // The mark moved far into the future makes this difference negative, so later frames fall
        // through to the return without tapping.
        if (now - tutorialSince_ >= kTutorialRead_s) {
            tutorialSince_ = now + 1e9;  // one tap is enough
            click(engine, scene, "PlayButton");
        }
        return true;
    }
    // Comes after the tutorial because MatchBot passes null until it has found the card, and the
    // tutorial must be closed even then.
    if (card == nullptr) return false;

    // An offered button: taken at once (after the reaction), whatever its kind.
    const engine::SceneObject* shown = nullptr;
    for (const engine::Ref<engine::SceneObject>& button : meter->powerupbutton) {
        if (button && button->activeInHierarchy()) shown = button.get();
    }
    // Clearing the mark gives the next offer its own full reaction time.
    if (shown == nullptr) {
        buttonSince_ = -1;
    } else if (due(buttonSince_, now)) {
        ++taps_;
        clickAt(engine, *shown);
    }

    if (meter->isfreedaub) {
        // The wait starts only once the countdown runs, since due is not reached before that; the
        // bot stays off the card meanwhile.
        if (!meter->isCountingFreedaub || !due(freeDaubSince_, now)) return true;
        const CardNumberView* best = nullptr;
        int bestValue = -1;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                const CardNumberView* cell = card->cellAt(row, column);
                if (cell == nullptr || cell->_marked) continue;
                const int value = CellValue(*card, *cell);
                // Starting from -1 lets a cell worth 0 win, and the strict comparison keeps the
                // first cell in row order on a tie.
                if (value > bestValue) best = cell, bestValue = value;
            }
        }
        if (best != nullptr) {
            ++taps_;
            clickAt(engine, best->object());
        }
        return true;
    }
    freeDaubSince_ = -1;

    if (card->SuperpowerActive()) {
        const std::vector<engine::SceneObject*> balls = scene.findAllWithTag(bingoballscript::kTag);
        // Picked once every ball has popped in (the game then stands still).
        if (engine.clock().timeScale() != 0 || !due(pickSince_, now)) return true;
        const engine::SceneObject* best = nullptr;
        int bestValue = -1;
        for (const engine::SceneObject* ball : balls) {
            const auto* script = ball->get<bingoballscript>();
            if (script == nullptr || !script->numberText) continue;
            // The label has to begin with a number, as std::stoi throws otherwise. A ball whose
            // number is not on the card gets no value and cannot be chosen.
            const int number = std::stoi(script->numberText->text());
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 5; ++column) {
                    const CardNumberView* cell = card->cellAt(row, column);
                    if (cell == nullptr || cell->_number != number) continue;
                    const int value = CellValue(*card, *cell);
                    if (value > bestValue) best = ball, bestValue = value;
                }
            }
        }
        if (best != nullptr) {
            ++taps_;
            clickAt(engine, *best);
        }
        return true;
    }
    pickSince_ = -1;
    return meter->isCountingBalldaub;
}

}  // namespace game
