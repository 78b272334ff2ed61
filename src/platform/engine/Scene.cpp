/*
 * Owns the scene's objects and takes their components from creation hook to destruction. A
 * registered component is activated at once, or held until the outermost batch ends; activation
 * runs its create and enable hooks and queues its start for runPendingStarts(). runSteps() then
 * walks components in serial order and parks those that cannot step. destroy() only queues;
 * sweepDestroyed() runs the destroy hooks and clears the raw pointer lists before it frees the
 * objects. Component hooks run through runGuarded(), so one that throws does not stop the rest.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/Engine.h"
#include "platform/engine/Guard.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
    destroyAll();
}

void Scene::destroyAll() {
    // Quit: components still get their destroy hooks, in creation order; hooks may build more.
    for (int pass = 0; pass < 8 && !roots_.empty(); ++pass) {
        for (SceneObject* root : std::vector<SceneObject*>(roots_))
            destroy(*root);
        // Detaches the queued roots. Roots built by destroy hooks fall to the next pass, and the
        // cap of eight ends the loop even if hooks keep building.
        sweepDestroyed();
    }
}

SceneObject& Scene::create(ObjectDef def) {
    changed();
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(def.name))));
    SceneObject& o = *objects_.back();
    o.tag_ = std::move(def.tag);
    o.activeSelf_ = def.active;
    o.localPosition_ = def.localPosition;
    o.localScale_ = def.localScale;
    o.parent_ = def.parent;
    if (def.parent != nullptr) {
        def.parent->children_.push_back(&o);
        ++def.parent->childrenChanges_;
    } else {
        roots_.push_back(&o);
    }
    // Reads the parent's current flag, so an active object under a hidden parent starts hidden.
    o.activeInHierarchy_ = o.activeSelf_ && (o.parent_ == nullptr || o.parent_->activeInHierarchy_);
    return o;
}

SceneObject& Scene::instantiate(const Template& tmpl, SceneObject* parent, bool keepWorld) {
    // Holds activation back until the tree is built and has its parent, so creation hooks do not
    // meet a half-built tree.
    Batch batch(*this);
    SceneObject& root = tmpl(*this);
    if (parent != nullptr) root.setParent(parent, keepWorld);
    return root;
}

void Scene::destroy(SceneObject& object) {
    if (object.destroyRequested_) return;
    // The flag keeps a second call from queueing the object again. It stays alive, and its
    // components keep stepping, until sweepDestroyed().
    object.destroyRequested_ = true;
    destroyQueue_.push_back(&object);
}

void Scene::dontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_ != nullptr)
        root = root->parent_;
    // Marks the root because unloadAll() checks only roots; the whole tree stays with it.
    root->persistent_ = true;
}

// Returns the earliest created match. Unlike findAllWithTag(), it still finds an object that is
// queued for destruction.
SceneObject* Scene::findWithTag(std::string_view tag) const {
    ++tagSearches_;
    for (const auto& o : objects_) {
        if (o->tag_ == tag && o->activeInHierarchy_ && o->life_->alive) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_) {
        if (o->tag_ == tag && o->activeInHierarchy_ && o->life_->alive && !o->destroyRequested_)
            found.push_back(o.get());
    }
    return found;
}

SceneObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->name_ == name && o->activeInHierarchy_ && o->life_->alive) return o.get();
    }
    return nullptr;
}

void Scene::registerComponent(Component& c) {
    changed();
    components_.push_back(&c);
    // Serials only rise, so appending keeps the live lists sorted, as the merges and the binary
    // search in runSteps() require.
    c.serial_ = nextSerial_++;
    frameSteppers_.live.push_back(&c);
    physicsSteppers_.live.push_back(&c);
    activateComponent(c);
}

void Scene::activateComponent(Component& c) {
    if (batchDepth_ > 0) {
        pendingActivation_.emplace_back(&c);
        return;
    }
    SceneObject& o = c.object();
    if (!o.activeInHierarchy_ || !c.life_->alive) return;
    if (!c.created_) {
        // Set before the hook, so a nested activation from inside it cannot run onCreate twice.
        c.created_ = true;
        runGuarded([&] { c.onCreate(); });
        // The creation hook may have hidden its own object or switched itself off.
        if (!o.activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enabledState_) {
        c.enabledState_ = true;
        // A started component may be parked; one not yet started wakes the lists in
        // runPendingStarts().
        if (c.started_) wakeSteppers();
        runGuarded([&] { c.onEnable(); });
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.emplace_back(&c);
        }
    }
}

void Scene::deactivateComponent(Component& c) {
    if (!c.enabledState_) return;
    // Cleared first, so a hook that leads back here does not run onDisable again.
    c.enabledState_ = false;
    runGuarded([&] { c.onDisable(); });
}

void Scene::objectDeactivated(SceneObject& o) {
    engine_.routines().stopAll(o);
}

void Scene::endBatch() {
    if (--batchDepth_ > 0) return;
    // Creation hooks run for the whole batch in creation order; hooks may build more batches.
    std::vector<Ref<Component>> pending;
    // Swapped out so that a batch opened by a hook fills and drains its own list instead of
    // changing the one being walked.
    pending.swap(pendingActivation_);
    for (const Ref<Component>& r : pending) {
        if (Component* c = r.get()) activateComponent(*c);
    }
}

void Scene::runPendingStarts() {
    // Components enabled by a start hook start in this same pass, before their first frame.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (c == nullptr || c->started_) continue;
        // Cleared even for a hidden component; otherwise activateComponent() would not queue it
        // again when it is shown.
        c->startQueued_ = false;
        if (!c->enabledState_) continue;  // hidden before it started: starts when shown again
        c->started_ = true;
        wakeSteppers();
        runGuarded([&] { c->onStart(); });
    }
    pendingStarts_.clear();
}

void Scene::runUpdates() {
    runSteps(frameSteppers_, &Component::stepsEachFrame_, &Component::onUpdate);
}

void Scene::runFixedUpdates() {
    runSteps(physicsSteppers_, &Component::stepsEachPhysicsStep_, &Component::onFixedUpdate);
}

// Steps the live components in serial order. One whose stepsEach flag is false after its step
// leaves the list without being parked, so it is not visited again; one that merely cannot step
// now is parked until the list is woken.
void Scene::runSteps(Steppers& s, bool Component::*stepsEach, void (Component::*step)()) {
    if (s.woken) s.unpark();
    const unsigned long long bound = nextSerial_;  // components added now step from the next frame
    bool left = false;
    for (size_t i = 0; i < s.live.size(); ++i) {
        Component* c = s.live[i];
        if (c->serial_ >= bound) break;
        if (!Steppers::canStep(c)) continue;
        runGuarded([&] { (c->*step)(); });
        left = left || !(c->*stepsEach);
        if (s.woken) {
            // What this step showed steps in this same walk if it comes later, as it always did.
            s.unpark();
            // The merge can shift c, so its index is looked up again. With 2 and 5 live and 1 and
            // 3 parked, a wake during 2 gives 1, 2, 3, 5: i becomes 1, 3 steps next, and 1 waits
            // for the next walk.
            i = static_cast<size_t>(
                std::lower_bound(s.live.begin(), s.live.end(), c, Steppers::bySerial) -
                s.live.begin());
        }
    }
    // Erased after the walk, so indices hold during it; the flag spares the scan when nothing
    // leaves.
    if (left) std::erase_if(s.live, [stepsEach](Component* c) { return !(c->*stepsEach); });
    s.park();
}

void Scene::Steppers::unpark() {
    woken = false;
    if (parked.empty()) return;
    // Reused buffers: a steady frame allocates nothing.
    scratch.clear();
    std::merge(live.begin(), live.end(), parked.begin(), parked.end(), std::back_inserter(scratch),
               bySerial);
    live.swap(scratch);
    parked.clear();
}

void Scene::Steppers::park() {
    leaving.clear();
    size_t kept = 0;
    // Splits in place and keeps the order. If 2 and 4 of 1, 2, 3, 4 cannot step, live becomes 1, 3
    // and leaving 2, 4, ready to merge into parked.
    for (Component* c : live) {
        if (canStep(c)) {
            live[kept++] = c;
        } else {
            leaving.push_back(c);
        }
    }
    if (leaving.empty()) return;
    live.resize(kept);
    scratch.clear();
    std::merge(parked.begin(), parked.end(), leaving.begin(), leaving.end(),
               std::back_inserter(scratch), bySerial);
    parked.swap(scratch);
}

void Scene::broadcastFocus(bool focused) {
    // Components added by a handler do not hear this change.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c != nullptr && c->enabledState_) runGuarded([&] { c->onApplicationFocus(focused); });
    }
}

void Scene::detach(SceneObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    std::erase(list, &o);
    if (o.parent_ != nullptr) ++o.parent_->childrenChanges_;
}

void Scene::destroyNow(SceneObject& o) {
    // Children first, so a parent's destroy hook never meets a half-dead child.
    const std::vector<SceneObject*> children = o.children_;
    for (SceneObject* child : children)
        destroyNow(*child);
    for (auto& c : o.components_) {
        deactivateComponent(*c);
        // Pairs with onCreate: a component that was never activated gets no destroy hook.
        if (c->created_) runGuarded([&] { c->onDestroy(); });
        // Falls after the hook, so Refs to the component still resolve inside onDestroy and read
        // empty afterwards.
        c->life_->alive = false;
    }
    o.life_->alive = false;
    o.destroyRequested_ = true;
    // Release its routines' frames now, while what their locals point at still exists.
    engine_.routines().stopAll(o);
}

void Scene::sweepDestroyed() {
    if (destroyQueue_.empty()) return;
    changed();
    // Destroy hooks may queue more objects, so this repeats until none are left.
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> queue;
        queue.swap(destroyQueue_);
        for (SceneObject* o : queue) {
            // Already destroyed along with an ancestor from the queue; its memory is still held,
            // so the check can read it.
            if (!o->life_->alive) continue;
            detach(*o);
            o->parent_ = nullptr;
            destroyNow(*o);
        }
    }
    const auto dead = [](Component* c) { return !c->life_->alive; };
    // These lists hold raw pointers and the test reads through them, so they are purged before
    // objects_ frees anything.
    std::erase_if(components_, dead);
    for (Steppers* steppers : {&frameSteppers_, &physicsSteppers_}) {
        std::erase_if(steppers->live, dead);
        std::erase_if(steppers->parked, dead);
    }
    std::erase_if(pendingStarts_, [](const Ref<Component>& r) { return !r; });
    // Children of a destroyed root were never in roots_, so only objects remain to free.
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o->life_->alive; });
}

void Scene::unloadAll() {
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) {
        if (!root->persistent_) destroy(*root);
    }
    // Sweeps at once, so the old objects are gone when this returns.
    sweepDestroyed();
}

}  // namespace engine
