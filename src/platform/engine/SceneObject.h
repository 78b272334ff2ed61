#pragma once
// SceneObject: a node of the scene with a name, a tag, an active flag, a parent, children, a
// transform (local position and scale; world values derive from the parents, no rotation) and
// components. Objects are owned by their Scene; hold them through Ref<SceneObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Scene;

// Where an object's local position really lives when something other than the plain transform
// owns it (a UI rectangle keeps its anchored position, so it follows its parent's size).
class LocalPlacement {
  public:
    virtual ~LocalPlacement() = default;
    virtual Vec3 placedLocalPosition() const = 0;
    virtual void placeLocalPosition(Vec3 p) = 0;
};

class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    const LifeToken& life() const { return life_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    // Active flags: the object's own, and in the hierarchy (own and every parent's).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyRequested() const { return destroyRequested_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Careful: keepWorld = true keeps the world position and scale, false keeps the local ones.
    void setParent(SceneObject* parent, bool keepWorld = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(siblingCount()) - 1); }
    bool isDescendantOf(const SceneObject& ancestor) const;
    SceneObject* findChild(std::string_view name) const;  // direct children only
    // Counts the children that came, went, or were shown or hidden: while it stands still, so do
    // which children are there and active (a layout need not count them again).
    std::uint64_t childrenChanges() const { return childrenChanges_; }

    Vec3 localPosition() const {
        return placement_ ? placement_->placedLocalPosition() : localPosition_;
    }
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;  // world scale

    template <class T, class... A>
    T& add(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& c = *owned;
        attach(std::move(owned));
        return c;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_) {
            if (auto* t = componentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    // This object first, then its descendants depth first, in child order.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (SceneObject* c : children_) {
            if (T* t = c->getInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        }
        for (SceneObject* c : children_)
            c->getAllInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void setPlacement(LocalPlacement* placement) { placement_ = placement; }
    const LocalPlacement* placement() const { return placement_; }

  private:
    friend class Scene;

    SceneObject(Scene& scene, std::string name);
    void attach(std::unique_ptr<Component> component);
    size_t siblingCount() const;
    void refreshActive();  // recomputes activeInHierarchy for this subtree, running the hooks

    Scene* scene_;
    std::string name_;
    std::string tag_;
    LifeToken life_ = std::make_shared<Life>();
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::uint64_t childrenChanges_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    LocalPlacement* placement_ = nullptr;  // owned by one of the components
};

}  // namespace engine
