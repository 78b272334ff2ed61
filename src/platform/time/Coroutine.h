#pragma once
// The coroutine library's types for Routine: from <coroutine>, or where the standard library has
// no such header yet (emscripten 3.1.6's libc++), from <experimental/coroutine>, which the same
// compilers' C++20 coroutines work against. Code names them through engine::coro only.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
