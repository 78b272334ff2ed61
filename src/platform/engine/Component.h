#pragma once
// Component: behaviour attached to a SceneObject. The engine calls the hooks: onCreate once when
// the object is first active (after the whole template or scene it came with is built), onEnable /
// onDisable each time it is shown or hidden, onStart once just before its first frame step,
// onUpdate each frame while active, onFixedUpdate each physics step, onDestroy at deferred
// destruction, onApplicationFocus when the window gains or loses focus.
#include <functional>

#include "platform/engine/Ref.h"

namespace engine {

class Engine;
class SceneObject;
class Routine;

enum class TimeMode { Scaled, Real };

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;
    const LifeToken& life() const { return life_; }

    // A component switched off keeps its object but gets no frame steps (Unity's `enabled`).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // A delayed call runs once; a repeating one after `first_s`, then every `period_s`. Both are
    // cancelled only when this component's object is destroyed, not when it is hidden.
    void invoke(float delay_s, std::function<void()> call, TimeMode mode = TimeMode::Scaled);
    void invokeRepeating(float first_s, float period_s, std::function<void()> call,
                         TimeMode mode = TimeMode::Scaled);
    // Runs the routine to its first wait now; it stops when this object is hidden or destroyed.
    void startRoutine(Routine routine);
    void stopAllRoutines();

  protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The empty steps mark the component as having none, and the scene passes it over from then
    // on: an override must not call them.
    virtual void onUpdate() { stepsEachFrame_ = false; }
    virtual void onFixedUpdate() { stepsEachPhysicsStep_ = false; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    // Runs when the component is added to its object, before any other hook.
    virtual void onAttached() {}

    // Makes this the one instance that lives on across scenes. A later copy destroys its own
    // object and gets false: its hooks must then do nothing.
    template <class T>
    bool becomeSoleInstance(Ref<T>& instance) {
        if (instance && instance.get() != this) {
            destroyOwnObject();
            return false;
        }
        instance = static_cast<T*>(this);
        keepAcrossScenes();
        return true;
    }

  private:
    friend class Scene;
    friend class SceneObject;

    void destroyOwnObject();
    void keepAcrossScenes();

    SceneObject* object_ = nullptr;
    LifeToken life_ = std::make_shared<Life>();
    bool enabled_ = true;
    bool created_ = false;       // onCreate has run
    bool enabledState_ = false;  // onEnable ran without a matching onDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool stepsEachFrame_ = true;
    bool stepsEachPhysicsStep_ = true;
    unsigned long long serial_ = 0;  // creation order in its scene
};

}  // namespace engine
