// The shared run-time state of an HttpRequest, read and written by HttpClient on its network
// thread and by callers on theirs. Internal to the net module.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/Net/HttpRequest.h"

namespace net {

struct HttpRequest::State {
  enum class Phase { Idle, Running, Finished, Failed, Cancelled };

  // What the network thread reads and writes on every answer comes first, together: a request
  // is often made long before its answer comes (a queue's), by when its state is out of the
  // cache, and each line of it read then is a wait.
  std::atomic<bool> cancelled{false};
  // Whether any of `callbacks` is set (written with callbackMutex held): a request without
  // callbacks (one a queue runs, say) reports its progress without taking the mutex each time.
  std::atomic<bool> anyCallback{false};
  // Moves with every body chunk: read and written without dataMutex.
  std::atomic<std::uint64_t> bytesRead{0};

  // Results; guarded by dataMutex.
  mutable std::mutex dataMutex;
  Phase phase = Phase::Idle;
  int status = 0;
  HttpHeaders responseHeaders;
  std::string responseData;
  std::uint64_t contentLength = 0;

  // Whom a cancel is told to: the client running the request, whose network thread then
  // takes it up at once. Set while the request runs; held weakly, as the request may outlive
  // its client (a weak pointer, not a function holding one: that would be an allocation a
  // request).
  struct CancelListener {
    virtual void requestCancelled() = 0;

   protected:
    ~CancelListener() = default;
  };
  std::weak_ptr<CancelListener> onCancel;
  // Whom the end is told to: set by a RequestQueue, told once when the request is over
  // (finished, failed or cancelled), after the callbacks; never cleared by cancel().
  struct EndListener {
    virtual void requestEnded(HttpRequest& request) = 0;

   protected:
    ~EndListener() = default;
  };
  std::weak_ptr<EndListener> completion;

  NetError error;
  base::Value userInfo;
  std::uint64_t bytesSent = 0;
  std::uint64_t postLength = 0;

  // Held while a callback runs; cancel() takes it, so it waits for a running callback and
  // no callback starts after it. Recursive: a callback may cancel its own request.
  std::recursive_mutex callbackMutex;
  Callbacks callbacks;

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
