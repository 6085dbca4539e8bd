/*
 * Tracks requests in two maps: pending_ by method and URL key, inFlight_ by the request's address.
 * An entry goes through addIfAbsent, file, finish and take, in that order; between finish and take
 * its key is still pending, so a duplicate is turned away. The cancelling methods hand requests
 * back instead of stopping them, so the caller acts on them after the lock is released.
 */
#include "TabrinFoundation/TabrinCampusNetwork/RequestRegistry.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Net/HttpRequest.h"

std::string RequestRegistry::Keys::requestKey() const {
  return base::format("%@:%@", method, urlKey);
}

bool RequestRegistry::addIfAbsent(const std::string& requestKey, int type) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Test and insert share one lock, so two threads with the same key cannot both get false. A
  // duplicate leaves the first type in place.
  if (pending_.count(requestKey)) return true;
  TLOG_DEBUG("add request %@", requestKey);
  pending_[requestKey] = type;
  return false;
}

int RequestRegistry::typeOf(const std::string& requestKey) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = pending_.find(requestKey);
  return it == pending_.end() ? 0 : it->second;
}

int RequestRegistry::take(const std::string& requestKey) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = pending_.find(requestKey);
  if (it == pending_.end()) return 0;
  int type = it->second;
  pending_.erase(it);
  return type;
}

bool RequestRegistry::file(const Keys& keys, std::shared_ptr<net::HttpRequest> request,
                           bool cancellable) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!pending_.count(keys.requestKey())) return false;
  // Read before the move below, which leaves `request` null.
  net::HttpRequest* raw = request.get();
  inFlight_[raw] = Filed{keys, std::move(request), cancellable};
  return true;
}

std::optional<RequestRegistry::Keys> RequestRegistry::finish(
    net::HttpRequest& request, std::shared_ptr<net::HttpRequest>* keep) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = inFlight_.find(&request);
  if (it == inFlight_.end()) return std::nullopt;
  Keys keys = it->second.keys;
  // Without `keep`, the erase below may drop the last reference and destroy the request the caller
  // passed in.
  if (keep) *keep = it->second.request;
  inFlight_.erase(it);
  return keys;
}

std::shared_ptr<net::HttpRequest> RequestRegistry::cancel(const std::string& requestKey) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The entry goes even when null is returned. A request that is not cancellable stays filed, so
  // finish still finds its keys, but take then gives 0 unless the key was added again.
  pending_.erase(requestKey);
  for (auto it = inFlight_.begin(); it != inFlight_.end(); ++it) {
    if (it->second.cancellable && it->second.keys.requestKey() == requestKey) {
      auto request = std::move(it->second.request);
      inFlight_.erase(it);
      return request;
    }
  }
  return nullptr;
}

std::vector<std::shared_ptr<net::HttpRequest>> RequestRegistry::cancelAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
  std::vector<std::shared_ptr<net::HttpRequest>> stopping;
  for (auto it = inFlight_.begin(); it != inFlight_.end();) {
    if (it->second.cancellable) {
      stopping.push_back(std::move(it->second.request));
      it = inFlight_.erase(it);
    } else {
      ++it;
    }
  }
  return stopping;
}

std::vector<std::shared_ptr<net::HttpRequest>> RequestRegistry::releaseAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
  std::vector<std::shared_ptr<net::HttpRequest>> running;
  // Takes requests that are not cancellable too, unlike cancelAll.
  for (auto& [raw, filed] : inFlight_) running.push_back(std::move(filed.request));
  inFlight_.clear();
  return running;
}

std::size_t RequestRegistry::pendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

std::size_t RequestRegistry::cancellableCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t n = 0;
  for (const auto& [raw, filed] : inFlight_) n += filed.cancellable ? 1 : 0;
  return n;
}
