// net::RequestQueue: runs HttpRequests through an HttpClient, at most N at a time, in the
// order they were added. One request that fails does not cancel the others.
#pragma once

#include <functional>
#include <memory>

namespace net {

class HttpClient;
class HttpRequest;

class RequestQueue {
 public:
  explicit RequestQueue(HttpClient& client, int maxConcurrent = 4);
  // Cancels every request still queued or running (their callbacks are cleared).
  ~RequestQueue();
  RequestQueue(const RequestQueue&) = delete;
  RequestQueue& operator=(const RequestQueue&) = delete;

  void setMaxConcurrentOperationCount(int count);  // at least 1
  int maxConcurrentOperationCount() const;

  void addOperation(const std::shared_ptr<HttpRequest>& request);
  void cancelAllOperations();

  int requestsCount() const;  // queued + running
  int runningCount() const;
  // Runs (on the thread that ended the last request) whenever the queue becomes empty.
  void setQueueDidFinish(std::function<void()> callback);

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace net
