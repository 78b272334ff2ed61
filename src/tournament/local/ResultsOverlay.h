#pragma once
// The platform's results overlay: a banner over the top of the game with the score the platform
// was asked to show and a line of status. Shown again, it updates in place; it closes by itself
// once nobody has shown it for kLinger_s of real time (a retrying submitter keeps it up).
#include <cstdint>
#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace tournament {

class ResultsOverlay {
  public:
    static constexpr float kLinger_s = 3;
    static constexpr const char* kName = "PlatformResults";

    // Shows or updates the overlay in `scene`; returns its root.
    static engine::SceneObject& show(engine::Scene& scene, int32_t score,
                                     const std::string& status);
};

}  // namespace tournament
