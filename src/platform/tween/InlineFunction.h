/*
 * Erases the callable's type by hand: the constructor puts the callable, or a pointer to its heap
 * copy, in storage_ and points ops_ at a static table of functions that know the real type. Calls,
 * moves and destruction go through that table. A null ops_ marks an empty object, whose storage_
 * holds nothing to destroy.
 */
#pragma once
// InlineFunction<R(Args...)>: a move-only callable kept inside the object when it fits in
// `Size` bytes (a lambda capturing a few Refs and values), on the heap only when it does not. A
// tween keeps its steps in these, so a reused tween makes no allocation for them.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Size = 96>
class InlineFunction;

template <class R, class... Args, std::size_t Size>
class InlineFunction<R(Args...), Size> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // Leaves out the class itself, so that moving one picks the move constructor instead of
    // wrapping it in another.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (f == nullptr) return;
        } else if constexpr (requires(const D& d) { static_cast<bool>(d); }) {
            if (!static_cast<bool>(f)) return;  // an empty std::function stays empty
        }
        // Moving an InlineFunction is noexcept, so a type whose move may throw goes to the heap,
        // where only the pointer moves. So does a 100-byte lambda at the default Size of 96.
        if constexpr (sizeof(D) <= Size && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            new (storage_) D(std::forward<F>(f));
            ops_ = &inlineOps<D>;
        } else {
            *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
            ops_ = &heapOps<D>;
        }
    }
    InlineFunction(InlineFunction&& other) noexcept { take(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // Without this test a self-move would destroy the callable and then find nothing to take.
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Must not be called while empty, as ops_ is null then.
    R operator()(Args... args) { return ops_->call(storage_, std::forward<Args>(args)...); }
    void reset() {
        if (ops_ != nullptr) ops_->destroy(storage_);
        ops_ = nullptr;
    }

  private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* from, void* to);  // leaves `from` destroyed
        void (*destroy)(void*);
    };
    template <class D>
    static constexpr Ops inlineOps{
        [](void* s, Args&&... a) -> R { return (*static_cast<D*>(s))(std::forward<Args>(a)...); },
        [](void* from, void* to) {
            new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* s) { static_cast<D*>(s)->~D(); }};
    template <class D>
    static constexpr Ops heapOps{
        [](void* s, Args&&... a) -> R { return (**static_cast<D**>(s))(std::forward<Args>(a)...); },
        [](void* from, void* to) { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* s) { delete *static_cast<D**>(s); }};

    // This object must be empty, because storage_ is overwritten without destroying its content.
    // The source's callable is gone after the move, so other.ops_ is cleared to keep it from being
    // destroyed twice.
    void take(InlineFunction& other) {
        if (other.ops_ == nullptr) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    alignas(std::max_align_t) std::byte storage_[Size];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
