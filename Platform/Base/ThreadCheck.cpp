#include "Platform/Base/ThreadCheck.h"

#include <cstdio>
#include <cstdlib>

#include "Platform/Base/MainLoop.h"

namespace base {

void checkMainThread(const char* file, int line, const char* function) {
  if (!MainLoop::current().isBound() || MainLoop::isMainThread()) return;
  // Straight to stderr: the logger's sinks may belong to the thread being broken.
  std::fprintf(stderr, "%s:%d: %s must run on the main thread\n", file, line, function);
  std::fflush(stderr);
  std::abort();
}

}  // namespace base
