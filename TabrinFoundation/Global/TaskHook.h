// The request hook of a task message: a callable with no arguments and no result. The request
// engine runs it once, synchronously, just before it queues a plain GET (never when it refuses
// the GET); screens use it to remember the request so that leaving the screen cancels it.
#pragma once

#include <functional>

using TaskHook = std::function<void()>;
