/*
 * Swaps the clock function of the scene's summary: witness() wraps the present one so each reading
 * is also written out as text, and replay() puts in one that returns a fixed date parsed from such
 * text.
 */
#include "app/replay/SummaryDate.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "summary/SavedDate.h"
#include "summary/Scoresummury.h"

namespace game {
namespace {

// The summary waits hidden until the match ends, where findObjectOfType does not look.
Scoresummury* summaryOf(const engine::Scene& scene) {
    for (const engine::SceneObject* root : scene.roots())
        if (auto* summary = root->getInChildren<Scoresummury>(true)) return summary;
    return nullptr;
}

}  // namespace

void SummaryDate::witness(engine::Scene& scene, std::shared_ptr<std::string> into) {
    Scoresummury* summary = summaryOf(scene);
    if (summary == nullptr) return;
    // The old clock is copied into the new one before the assignment, so read() calls the former
    // and not itself.
    summary->clock = [read = summary->clock, into = std::move(into)] {
        const LocalDateTime now = read();
        *into = SavedDate::format(now);
        return now;
    };
}

void SummaryDate::replay(engine::Scene& scene, const std::string& date) {
    Scoresummury* summary = summaryOf(scene);
    const std::optional<LocalDateTime> when = SavedDate::parse(date);
    if (summary == nullptr || !when) return;
    summary->clock = [when = *when] { return when; };
}

}  // namespace game
