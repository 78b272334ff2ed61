#include "app/replay/SummaryDate.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "summary/SavedDate.h"
#include "summary/Scoresummury.h"

namespace quill {
namespace {

// The summary waits hidden until the match ends, where findObjectOfType does not look.
Scoresummury* summaryOf(const qm::Scene& scene) {
    for (const qm::SceneObject* root : scene.roots())
        if (auto* summary = root->getInChildren<Scoresummury>(true)) return summary;
    return nullptr;
}

}  // namespace

void SummaryDate::witness(qm::Scene& scene, std::shared_ptr<std::string> into) {
    Scoresummury* summary = summaryOf(scene);
    if (summary == nullptr) return;
    summary->clock = [read = summary->clock, into = std::move(into)] {
        const LocalDateTime now = read();
        *into = SavedDate::format(now);
        return now;
    };
}

void SummaryDate::replay(qm::Scene& scene, const std::string& date) {
    Scoresummury* summary = summaryOf(scene);
    const std::optional<LocalDateTime> when = SavedDate::parse(date);
    if (summary == nullptr || !when) return;
    summary->clock = [when = *when] { return when; };
}

}  // namespace quill
