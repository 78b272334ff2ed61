#pragma once
// The engine's callback boundary: a thrown error is written to the error log with its message and
// that callback is abandoned; the frame goes on.
#include <exception>

#include "platform/log/Log.h"

namespace engine {

template <class F>
bool runGuarded(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::error(e.what());
    } catch (...) {
        Log::error("Unknown error");
    }
    return false;
}

}  // namespace engine
