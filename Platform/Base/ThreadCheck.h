// Checks of the threading rules that a class states ("main thread only, no lock").
//
//   void Global::addController(...) { BASE_CHECK_MAIN_THREAD(); ... }
//
// In Debug builds (the sanitizer build of scripts/test is one) and wherever
// TABRIN_THREAD_CHECKS is defined, a call off the main thread (the thread that bound
// the main loop) prints where it happened and aborts, so a broken rule shows up in tests as a
// failure rather than as a rare data race. Before any thread has bound the loop there is no
// main thread and nothing is checked. In release builds the check compiles to nothing.
#pragma once

namespace base {

// Aborts with the call site when the loop is bound and the caller is not its thread.
void checkMainThread(const char* file, int line, const char* function);

}  // namespace base

#if !defined(NDEBUG) || defined(TABRIN_THREAD_CHECKS)
#define BASE_CHECK_MAIN_THREAD() ::base::checkMainThread(__FILE__, __LINE__, __func__)
#else
#define BASE_CHECK_MAIN_THREAD() ((void)0)
#endif
