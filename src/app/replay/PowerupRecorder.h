#pragma once
// PowerupRecorder: what a match did with its power-ups, for the simulate JSON. One entry per
// power-up offered, in order: its kind, how many balls had been called when it was offered,
// whether it was taken and, for a bonus daub, the numbers offered (in offer order) and the one
// picked.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Ref.h"

namespace engine {
class Scene;
}

namespace game {

class BingoCardView;
class powerups;

class PowerupRecorder {
  public:
    struct Entry {
        std::int32_t kind = 0;
        std::size_t ballsCalled = 0;
        bool taken = false;
        std::vector<std::int32_t> offered;
        std::optional<std::int32_t> picked;
    };

    // Listens to the scene's power-ups; `ballsCalled` tells how many balls are out so far. It
    // stops listening when destroyed, whichever goes first, the recorder or the scene.
    PowerupRecorder(engine::Scene& scene, powerups& source,
                    std::function<std::size_t()> ballsCalled);
    ~PowerupRecorder();
    PowerupRecorder(const PowerupRecorder&) = delete;
    PowerupRecorder& operator=(const PowerupRecorder&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    nlohmann::ordered_json toJson() const;

  private:
    engine::Scene& scene_;
    engine::Ref<powerups> source_;
    engine::Ref<BingoCardView> card_;
    std::function<std::size_t()> ballsCalled_;
    std::vector<Entry> entries_;
};

}  // namespace game
