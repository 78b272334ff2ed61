/*
 * Keeps the registered builders in order and turns a name or index into one load, made at once
 * outside a frame and held as a single pending index inside one. Both ways end in loadNow, which
 * empties the scene, builds the new one and then tells the listeners.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Guard.h"
#include "platform/log/Log.h"

namespace engine {

void SceneManager::add(std::string name, Builder builder) {
    scenes_.emplace_back(std::move(name), std::move(builder));
}

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> out;
    out.reserve(scenes_.size());
    for (const auto& [n, b] : scenes_)
        out.push_back(n);
    return out;
}

bool SceneManager::has(std::string_view name) const {
    for (const auto& [n, b] : scenes_) {
        if (n == name) return true;
    }
    return false;
}

void SceneManager::load(std::string_view name) {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        // Names are not checked for duplicates: with A, B, A registered, "A" loads index 0 and the
        // last is reached only by index 2.
        if (scenes_[i].first == name) return load(static_cast<int>(i));
    }
    Log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not registered");
        return;
    }
    if (engine_.inFrame()) {
        // A later request in the same frame replaces this one.
        pending_ = buildIndex;
    } else {
        loadNow(buildIndex);
    }
}

void SceneManager::performPendingLoad() {
    if (pending_ < 0) return;
    const int index = pending_;
    // Cleared first, so a request stored during the load is not wiped after it.
    pending_ = -1;
    loadNow(index);
}

void SceneManager::loadNow(int index) {
    Scene& scene = engine_.scene();
    scene.unloadAll();
    current_ = scenes_[index].first;
    currentIndex_ = index;
    ++loads_;
    {
        // The inner scope ends the batch before `loaded` is raised.
        Scene::Batch batch(scene);
        scenes_[index].second(scene);
    }
    runGuarded([&] { loaded.raise(current_); });  // its handlers are game code
}

}  // namespace engine
