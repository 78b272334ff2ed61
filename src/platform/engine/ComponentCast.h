#pragma once
// componentCast<T>(c): dynamic_cast<T*>(c) for components, remembered per concrete type. A
// concrete type keeps each of its bases at a fixed offset, so once a type has been cast the answer
// is an addition; the runtime's hierarchy walk and name comparisons run once per type and thread
// instead of on every lookup of every component (a tap's hit test casts thousands).
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>

#include "platform/engine/Component.h"

namespace engine {

template <class T>
T* componentCast(Component* c) {
    if (c == nullptr) return nullptr;
    struct Memo {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // from the Component to the T within that type; kNone: no T
    };
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    // Direct-mapped: a type that lands on a taken slot is cast again and takes it over.
    static thread_local std::array<Memo, 64> memo{};
    const std::type_info* type = &typeid(*c);
    const auto key = reinterpret_cast<std::uintptr_t>(type);
    Memo& m = memo[((key >> 4) ^ (key >> 10)) % memo.size()];
    char* base = reinterpret_cast<char*>(c);
    if (m.type != type) {
        T* t = dynamic_cast<T*>(c);
        m.type = type;
        m.offset = t == nullptr ? kNone : reinterpret_cast<const char*>(t) - base;
        return t;
    }
    return m.offset == kNone ? nullptr : reinterpret_cast<T*>(base + m.offset);
}

}  // namespace engine
