#pragma once
// Whether this build can start threads: a browser build without shared memory cannot, and
// work that would go to a thread of its own runs on the main thread's frame instead.
namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
