#pragma once
// SceneManager: scenes are builders registered by name; the build index is the order of
// registration. Loading replaces the current scene: every object not kept across loads is
// destroyed, then the builder runs as one batch. A load asked for during a frame happens at the
// end of that frame.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

namespace engine {

class Engine;
class Scene;

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void add(std::string name, Builder builder);
    bool has(std::string_view name) const;
    // Every registered name, in build order.
    std::vector<std::string> names() const;
    void load(std::string_view name);
    void load(int buildIndex);

    const std::string& currentName() const { return current_; }
    int currentIndex() const { return currentIndex_; }
    int loadCount() const { return loads_; }
    // A load was asked for during this frame and happens at its end.
    bool loadPending() const { return pending_ >= 0; }

    Event<const std::string&> loaded;

    // The engine's end-of-frame step.
    void performPendingLoad();

  private:
    void loadNow(int index);

    Engine& engine_;
    std::vector<std::pair<std::string, Builder>> scenes_;
    std::string current_;
    int currentIndex_ = -1;
    int pending_ = -1;
    int loads_ = 0;
};

}  // namespace engine
