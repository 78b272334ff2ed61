#pragma once
// Ref<T>: a non-owning reference to a scene object or component that reads as empty once its
// target has been destroyed. Every object and component owns a shared liveness flag; a Ref keeps
// the flag alive, never the target, so a stale Ref can never reach freed or reused memory.
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

struct Life {
    bool alive = true;
};
using LifeToken = std::shared_ptr<Life>;

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<const Life> life)
        : target_(target), life_(target ? std::move(life) : nullptr) {}
    // From anything that carries its own life token (SceneObject, Component and their kin).
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* target) : Ref(target, target ? target->life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U& target) : Ref(&target, target.life()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.target_), life_(other.life_) {}

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    void reset() { *this = Ref(); }
    const std::shared_ptr<const Life>& life() const { return life_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    template <class U>
    friend class Ref;

    T& deref() const {
        T* p = get();
        if (p == nullptr) throw std::logic_error("The object of this reference has been destroyed");
        return *p;
    }

    T* target_ = nullptr;
    std::shared_ptr<const Life> life_;
};

// A Ref to an interface that a live component implements (dynamic_cast, empty when it does not).
template <class I, class U>
Ref<I> refAs(U* target) {
    I* cast = dynamic_cast<I*>(target);
    return cast ? Ref<I>(cast, target->life()) : Ref<I>();
}

}  // namespace engine
