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
  // Runs once a batch is done: every request added so far has ended and the caller has said,
  // with finishAdding(), that it adds no more. It runs on the thread that ended the last
  // request (or in finishAdding when nothing is left). A queue that empties for a moment while
  // its caller is still adding has not finished. After it has run, the next batch starts:
  // requests are added again and finishAdding() is said again.
  void setQueueDidFinish(std::function<void()> callback);
  void finishAdding();

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace net
