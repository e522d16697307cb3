// <coroutine> wherever the game is built. A standard library that does not have it yet (the browser
// build's) still has the experimental header: its names are brought into std, where the routines use
// them, and the compiler's note that the experimental names are going away is silenced for this
// toolchain only.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
