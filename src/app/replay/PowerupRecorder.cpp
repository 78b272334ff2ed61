/*
 * Builds a log of a match's power-ups from the signals of the scene's power-up source and card. An
 * offer appends an entry, a take marks the newest one, and a taken bonus daub also listens to the
 * card for the number picked. Entries are never removed, so their indices stay valid, and toJson
 * can be called at any point in the match.
 */
#include "app/replay/PowerupRecorder.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "card/BingoCardView.h"
#include "platform/engine/Scene.h"
#include "scoring/powerups.h"

namespace game {
namespace {

const char* KindName(std::int32_t kind) {
    switch (kind) {
        case powerups::kFreeDaub:
            return "free daub";
        case powerups::kBonusDaub:
            return "bonus daub";
        case powerups::kTimeBonus:
            return "time bonus";
        default:
            return "unknown";
    }
}

}  // namespace

PowerupRecorder::PowerupRecorder(engine::Scene& scene, powerups& source,
                                 std::function<std::size_t()> ballsCalled)
    : scene_(scene), source_(source), ballsCalled_(std::move(ballsCalled)) {
    source.PowerupOffered.subscribe(this, [this](std::int32_t kind) {
        entries_.push_back({.kind = kind, .ballsCalled = ballsCalled_ ? ballsCalled_() : 0});
    });
    // A take with no entry, or of another kind than the newest offer, is ignored. Of the kinds,
    // only a bonus daub goes on to need the card.
    source.PowerupTaken.subscribe(this, [this](std::int32_t kind) {
        // Only the newest offer's button can be on screen.
        if (entries_.empty() || entries_.back().kind != kind) return;
        Entry& entry = entries_.back();
        entry.taken = true;
        if (kind != powerups::kBonusDaub) return;
        if (BingoCardView* card = scene_.findObjectOfType<BingoCardView>()) {
            card_ = card;
            entry.offered = card->OfferedNumbers();
            // The callback keeps an index because entries_ may reallocate at the next offer, which
            // would leave a reference dangling.
            const std::size_t index = entries_.size() - 1;
            card->BallPicked.subscribe(
                this, [this, index](std::int32_t number) { entries_[index].picked = number; });
        }
    });
}

// The callbacks capture this, so they must be removed from whichever of the source and card still
// exists.
PowerupRecorder::~PowerupRecorder() {
    if (powerups* source = source_.get()) {
        source->PowerupOffered.unsubscribe(this);
        source->PowerupTaken.unsubscribe(this);
    }
    if (BingoCardView* card = card_.get()) card->BallPicked.unsubscribe(this);
}

nlohmann::ordered_json PowerupRecorder::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Entry& e : entries_) {
        nlohmann::ordered_json item;
        item["kind"] = e.kind;
        item["name"] = KindName(e.kind);
        item["balls_called"] = e.ballsCalled;
        item["taken"] = e.taken;
        // Other kinds have neither key. A bonus daub that was not taken gives an empty "offered"
        // list and a null "picked", since the numbers are read only when it is taken.
        if (e.kind == powerups::kBonusDaub) {
            item["offered"] = e.offered;
            item["picked"] =
                e.picked ? nlohmann::ordered_json(*e.picked) : nlohmann::ordered_json();
        }
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace game
