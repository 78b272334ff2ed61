/*
 * Keeps the object tree consistent as nodes are shown, hidden, moved and given components. Active
 * state is cached per node and pushed down by refreshActive, which setActive and setParent both
 * end in, while world position and scale are worked out from the parents on each call. Top-level
 * objects have no parent and use the scene's root list as their sibling list.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // The token is shared, so holders of a copy can still read it once the object is gone.
    life_->alive = false;
}

Engine& SceneObject::engine() const {
    return scene_->engine();
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // Owner and list entry are set by now, so the hook can already reach the object and find its
    // component there.
    c.onAttached();
    scene_->registerComponent(c);
}

void SceneObject::setName(std::string name) {
    name_ = std::move(name);
    scene_->changed();
}

void SceneObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    scene_->changed();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Counted even under a hidden parent, where refreshActive would find nothing to change.
    if (parent_ != nullptr) ++parent_->childrenChanges_;
    refreshActive();
}

void SceneObject::refreshActive() {
    const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    // Stops the walk here: a child switched off by itself stays hidden when its parent is shown,
    // and so does its subtree.
    if (now == activeInHierarchy_) return;
    // Set before the hooks, so they read the new state.
    activeInHierarchy_ = now;
    scene_->changed();
    // Hooks may add components or re-parent children: walk by index over a snapshot.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) {
            scene_->activateComponent(c);
        } else {
            scene_->deactivateComponent(c);
        }
    }
    if (!now) scene_->objectDeactivated(*this);
    // Children's hooks may re-parent their siblings: walk a snapshot, kept on one shared stack
    // (each call its own stretch of it) so showing and hiding allocate nothing once it has grown.
    static thread_local std::vector<SceneObject*> snapshots;
    const size_t from = snapshots.size();
    snapshots.insert(snapshots.end(), children_.begin(), children_.end());
    const size_t to = snapshots.size();
    for (size_t i = from; i < to; ++i) {
        SceneObject* child = snapshots[i];  // by index: deeper calls may grow the stack
        // A child moved elsewhere by a hook was already refreshed by its own setParent.
        if (child->parent_ == this) child->refreshActive();
    }
    snapshots.resize(from);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    // A loop of parents would make the walks up the tree, such as position(), endless.
    if (parent == this || (parent != nullptr && parent->isDescendantOf(*this))) return;
    // Read before detaching, while the old parents still define them.
    const Vec3 worldPosition = position();
    const Vec3 worldScale = lossyScale();
    scene_->detach(*this);
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        ++parent_->childrenChanges_;
    } else {
        scene_->attachRoot(*this);
    }
    if (keepWorld) {
        setPosition(worldPosition);
        localScale_ = parent_ ? divide(worldScale, parent_->lossyScale()) : worldScale;
    }
    // The new parent may be hidden or shown unlike the old one.
    refreshActive();
}

size_t SceneObject::siblingCount() const {
    return parent_ ? parent_->children_.size() : scene_->roots().size();
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void SceneObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts the list without this object: moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

void SceneObject::setLocalPosition(Vec3 p) {
    if (placement_ != nullptr) {
        placement_->placeLocalPosition(p);
    } else {
        localPosition_ = p;
    }
}

Vec3 SceneObject::position() const {
    if (parent_ == nullptr) return localPosition();
    // With the parent at 10 and scale 2, a local 3 gives 10 + 2 * 3 = 16; setPosition undoes it,
    // (16 - 10) / 2 = 3.
    return parent_->position() + parent_->lossyScale() * localPosition();
}

void SceneObject::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? divide(world - parent_->position(), parent_->lossyScale()) : world);
}

Vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

}  // namespace engine
