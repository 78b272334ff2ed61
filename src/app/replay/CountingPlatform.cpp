/*
 * Notes each stream draw and each score submission on its way to the wrapped platform, then hands
 * results, errors and callbacks on to the game.
 */
#include "app/replay/CountingPlatform.h"

#include <exception>
#include <utility>

namespace game {

float CountingPlatform::randomValue() {
    try {
        const float value = inner_->randomValue();
        ++valuesUsed_;
        return value;
    } catch (const std::exception& e) {
        // Later failures do not replace the first message, and a failed draw leaves valuesUsed_ as
        // it was.
        if (!failure_) failure_ = e.what();
        throw;
    }
}

void CountingPlatform::submitScore(std::string scoreText, std::function<void()> onSuccess,
                                   std::function<void(std::string reason)> onFailure) {
    // Pushed before the inner call, so a callback that fires during it finds its entry; held by
    // index, since a later push can move the elements.
    const size_t index = submissions_.size();
    submissions_.push_back({scoreText, "pending"});
    inner_->submitScore(
        std::move(scoreText),
        [this, index, onSuccess = std::move(onSuccess)] {
            submissions_[index].outcome = "accepted";
            if (onSuccess) onSuccess();
        },
        [this, index, onFailure = std::move(onFailure)](std::string reason) {
            submissions_[index].outcome = "failed: " + reason;
            if (onFailure) onFailure(std::move(reason));
        });
}

}  // namespace game
