/*
 * Passes a component's requests on to the scene, the scheduler and the routines, all reached
 * through its object. That pointer starts out null, so none of these calls may be made from a
 * component's constructor.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {

void Component::destroyOwnObject() {
    object().scene().destroy(object());
}

void Component::keepAcrossScenes() {
    object().scene().dontDestroyOnLoad(object());
}

Engine& Component::engine() const {
    return object_->engine();
}

void Component::setEnabled(bool enabled) {
    // Setting the same value again stops here, so the scene is not told twice.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Under an inactive object only the flag changes.
    if (!object_->activeInHierarchy()) return;
    if (enabled) {
        object_->scene().activateComponent(*this);
    } else {
        object_->scene().deactivateComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

void Component::invoke(float delay_s, std::function<void()> call, TimeMode mode) {
    Engine& e = engine();
    // The call is tied to the object's life, not the component's own. The period of 0 marks a
    // single call.
    e.scheduler().schedule(object_->life(), delay_s, 0, mode, std::move(call), e.clock());
}

void Component::invokeRepeating(float first_s, float period_s, std::function<void()> call,
                                TimeMode mode) {
    Engine& e = engine();
    e.scheduler().schedule(object_->life(), first_s, period_s, mode, std::move(call), e.clock());
}

void Component::startRoutine(Routine routine) {
    Engine& e = engine();
    e.routines().start(*object_, std::move(routine), e.clock());
}

void Component::stopAllRoutines() {
    engine().routines().stopAll(*object_);
}

}  // namespace engine
