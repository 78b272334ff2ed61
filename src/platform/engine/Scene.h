#pragma once
// Scene: owns every live SceneObject (those of the loaded scene and those kept across loads) and
// drives their components' lifecycle. Objects built inside a Batch (a scene load, a template)
// get their creation hooks only once the whole batch is built, in creation order, so builders can
// set fields and wire references first. Destruction is deferred to the end of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ComponentCast.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class Engine;

struct ObjectDef {
    std::string name = "Object";
    std::string tag;
    SceneObject* parent = nullptr;
    bool active = true;
    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
};

// A template is a builder: it creates an object tree in the scene and returns its root.
using Template = std::function<SceneObject&(Scene&)>;

class Scene {
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    SceneObject& create(ObjectDef def = {});
    // Builds the template, then places its root under `parent`; keepWorld = false keeps the
    // template's local placement relative to the new parent.
    SceneObject& instantiate(const Template& tmpl, SceneObject* parent = nullptr,
                             bool keepWorld = false);
    void destroy(SceneObject& object);
    void dontDestroyOnLoad(SceneObject& object);

    // Active objects only, the first in creation order.
    SceneObject* findWithTag(std::string_view tag) const;
    SceneObject* find(std::string_view name) const;
    // Every active object with the tag not yet marked for destruction, in creation order.
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (Component* c : components_) {
            if (c == nullptr || !c->object().activeInHierarchy()) continue;
            if (auto* t = componentCast<T>(c)) return t;
        }
        return nullptr;
    }
    // Top-level objects in creation order (the drawing order of their trees).
    const std::vector<SceneObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    int tagSearches() const { return tagSearches_; }  // how often findWithTag ran
    // Counts every object created, renamed, retagged, shown, hidden or destroyed and every
    // component added: while it stands still, every find above gives the same answer.
    std::uint64_t changes() const { return changes_; }

    class Batch {
      public:
        explicit Batch(Scene& scene) : scene_(scene) { ++scene_.batchDepth_; }
        ~Batch() { scene_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Scene& scene_;
    };

    // The engine's frame steps.
    void runPendingStarts();
    void runUpdates();
    void runFixedUpdates();
    void broadcastFocus(bool focused);
    void sweepDestroyed();
    // Destroys every object not kept across loads, at once (a scene change).
    void unloadAll();
    // Destroys every object, kept ones too, at once (the engine shutting down).
    void destroyAll();

  private:
    friend class SceneObject;
    friend class Component;

    void registerComponent(Component& c);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void objectDeactivated(SceneObject& o);
    void detach(SceneObject& o);
    void attachRoot(SceneObject& o) { roots_.push_back(&o); }
    void endBatch();
    void destroyNow(SceneObject& o);

    // The components that may have a frame step, or a physics step, of their own, in creation
    // order. Those that cannot step now (hidden, switched off, not started) wait in `parked`, so
    // a frame walks only the few that run; any component starting or being enabled wakes them
    // back into place, at once even in the middle of a walk.
    struct Steppers {
        std::vector<Component*> live, parked, scratch, leaving;
        bool woken = false;
        void unpark();
        void park();
        static bool bySerial(const Component* a, const Component* b) {
            return a->serial_ < b->serial_;
        }
        static bool canStep(const Component* c) { return c->started_ && c->enabledState_; }
    };
    void runSteps(Steppers& steppers, bool Component::*stepsEach, void (Component::*step)());
    void wakeSteppers() { frameSteppers_.woken = physicsSteppers_.woken = true; }
    void changed() { ++changes_; }

    Engine& engine_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<Component*> components_;                 // creation order; null once destroyed
    // Those whose empty hook ran leave at the end of that walk.
    Steppers frameSteppers_, physicsSteppers_;
    unsigned long long nextSerial_ = 0;
    std::vector<SceneObject*> roots_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> pendingActivation_;  // skipped while a batch was being built
    std::vector<SceneObject*> destroyQueue_;
    int batchDepth_ = 0;
    mutable int tagSearches_ = 0;
    std::uint64_t changes_ = 0;
};

}  // namespace engine
