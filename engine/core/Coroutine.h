#pragma once
// The C++20 coroutine library types, as engine::coro names: from <coroutine> where the C++
// library has it, else from <experimental/coroutine> (the browser build's library, which the
// compiler's coroutines use alike).
#if __has_include(<coroutine>)
#include <coroutine>

namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>

namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
