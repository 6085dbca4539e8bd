// The shared run-time state of an HttpRequest, read and written by HttpClient on its network
// thread and by callers on theirs. Internal to the net module.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "Platform/Net/HttpRequest.h"

namespace net {

struct HttpRequest::State {
  enum class Phase { Idle, Running, Finished, Failed, Cancelled };

  // Held while a callback runs; cancel() takes it, so it waits for a running callback and
  // no callback starts after it. Recursive: a callback may cancel its own request.
  std::recursive_mutex callbackMutex;
  Callbacks callbacks;
  // Whether any of `callbacks` is set (written with callbackMutex held): a request without
  // callbacks (one a queue runs, say) reports its progress without taking the mutex each time.
  std::atomic<bool> anyCallback{false};
  std::atomic<bool> cancelled{false};

  // Results; guarded by dataMutex.
  mutable std::mutex dataMutex;
  Phase phase = Phase::Idle;
  base::Value userInfo;
  int status = 0;
  HttpHeaders responseHeaders;
  std::string responseData;
  NetError error;
  std::uint64_t bytesRead = 0;
  std::uint64_t contentLength = 0;
  std::uint64_t bytesSent = 0;
  std::uint64_t postLength = 0;

  // Set by the client while the request runs: wakes its network thread after a cancel.
  std::function<void()> onCancel;
  // Set by a RequestQueue: runs once when the request is over (finished, failed or
  // cancelled), after the callbacks; never cleared by cancel().
  std::function<void(HttpRequest&)> completion;

  // Runs `pick(callbacks)` (a copy, so a callback that cancels does not destroy itself)
  // unless the request was cancelled. Callbacks set while a report is on its way may miss it,
  // as they would if they had been set just after it.
  template <class Pick, class... Args>
  void invoke(Pick pick, Args&&... args) {
    if (!anyCallback.load(std::memory_order_acquire)) return;
    std::lock_guard<std::recursive_mutex> lock(callbackMutex);
    if (cancelled) return;
    auto fn = pick(callbacks);
    if (fn) fn(std::forward<Args>(args)...);
  }
};

}  // namespace net
