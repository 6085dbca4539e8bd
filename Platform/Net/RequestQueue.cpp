#include "Platform/Net/RequestQueue.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/HttpRequestState.h"

namespace net {

struct RequestQueue::Impl final : std::enable_shared_from_this<RequestQueue::Impl>,
                                  HttpRequest::State::EndListener {
  explicit Impl(HttpClient& c) : client(c) {}
  void requestEnded(HttpRequest& done) override { ended(done); }
  HttpClient& client;
  mutable std::mutex mutex;
  int maxConcurrent = 4;
  std::deque<std::shared_ptr<HttpRequest>> pending;
  std::vector<std::shared_ptr<HttpRequest>> running;
  std::function<void()> didFinish;
  bool doneAdding = false;  // the caller's word that the batch is complete

  // The callback to run when the batch is over (under the lock); ends the batch.
  std::function<void()> finishedBatch() {
    if (!doneAdding || !running.empty() || !pending.empty()) return {};
    doneAdding = false;
    return didFinish;
  }

  // The next queued request, moved to the running ones, when there is room (under the lock).
  std::shared_ptr<HttpRequest> takeNext() {
    if (pending.empty() || static_cast<int>(running.size()) >= maxConcurrent) return nullptr;
    std::shared_ptr<HttpRequest> next = std::move(pending.front());
    pending.pop_front();
    running.push_back(next);
    return next;
  }

  // Starts a request takeNext() gave. Called without the lock held.
  void startTaken(const std::shared_ptr<HttpRequest>& next) {
    {
      std::lock_guard<std::mutex> lock(next->state().dataMutex);
      next->state().completion = weak_from_this();
    }
    client.start(next);
  }

  // Starts queued requests while there is room. Called without the lock held.
  void pump() {
    for (;;) {
      std::shared_ptr<HttpRequest> next;
      {
        std::lock_guard<std::mutex> lock(mutex);
        next = takeNext();
      }
      if (!next) return;
      startTaken(next);
    }
  }

  // A request's end frees its place for the next one, taken under the same lock (a request
  // ends for every one that starts, so this is the queue's usual way forward). A request added
  // takes the room there is under the lock that adds it; a raised limit's room is filled by
  // pump().
  void ended(HttpRequest& done) {
    std::function<void()> finished;
    std::shared_ptr<HttpRequest> next;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Their order does not matter: the last takes the place of one that ended.
      for (std::size_t i = 0; i < running.size();) {
        if (running[i].get() == &done) {
          running[i] = std::move(running.back());
          running.pop_back();
        } else {
          ++i;
        }
      }
      next = takeNext();
      finished = finishedBatch();
    }
    if (next) startTaken(next);
    if (finished) finished();
  }
};

RequestQueue::RequestQueue(HttpClient& client, int maxConcurrent)
    : impl_(std::make_shared<Impl>(client)) {
  impl_->maxConcurrent = std::max(1, maxConcurrent);
}

RequestQueue::~RequestQueue() { cancelAllOperations(); }

void RequestQueue::setMaxConcurrentOperationCount(int count) {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->maxConcurrent = std::max(1, count);
  }
  impl_->pump();
}

int RequestQueue::maxConcurrentOperationCount() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->maxConcurrent;
}

void RequestQueue::addOperation(const std::shared_ptr<HttpRequest>& request) {
  if (!request) return;
  std::shared_ptr<HttpRequest> next;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->pending.push_back(request);
    // Under the same lock: a full queue takes no second one. Room is filled wherever it is made,
    // so one request added starts one at most.
    next = impl_->takeNext();
  }
  if (next) impl_->startTaken(next);
}

void RequestQueue::cancelAllOperations() {
  std::deque<std::shared_ptr<HttpRequest>> pending;
  std::vector<std::shared_ptr<HttpRequest>> running;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    pending.swap(impl_->pending);
    running = impl_->running;
  }
  for (auto& r : pending) r->cancel();
  for (auto& r : running) r->cancel();
}

int RequestQueue::requestsCount() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return static_cast<int>(impl_->pending.size() + impl_->running.size());
}

int RequestQueue::runningCount() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return static_cast<int>(impl_->running.size());
}

void RequestQueue::setQueueDidFinish(std::function<void()> callback) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->didFinish = std::move(callback);
}

void RequestQueue::finishAdding() {
  std::function<void()> finished;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->doneAdding = true;
    finished = impl_->finishedBatch();
  }
  if (finished) finished();
}

}  // namespace net
