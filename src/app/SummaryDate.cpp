/*
 * Swaps the clock of the scene's Scoresummury: witness() notes each date read, replay() pins the
 * date to a given one. Without that object, or with an unparsable date, nothing changes.
 */
#include "app/SummaryDate.h"

#include "platform/engine/Scene.h"
#include "summary/SavedDate.h"
#include "summary/Scoresummury.h"

namespace quill {

void SummaryDate::witness(qm::Scene& scene, std::shared_ptr<std::string> into) {
    Scoresummury* summary = scene.findObjectOfType<Scoresummury>();
    if (summary == nullptr) return;
    // The old clock is captured first, so the new one calls it, not itself.
    summary->clock = [read = summary->clock, into = std::move(into)] {
        const LocalDateTime now = read();
        *into = SavedDate::format(now);
        return now;
    };
}

void SummaryDate::replay(qm::Scene& scene, const std::string& date) {
    Scoresummury* summary = scene.findObjectOfType<Scoresummury>();
    const std::optional<LocalDateTime> when = SavedDate::parse(date);
    if (summary == nullptr || !when) return;
    summary->clock = [when = *when] { return when; };
}

}  // namespace quill
