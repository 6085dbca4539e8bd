// RequestRegistry: the request engine's table of plain requests, behind one lock.
//
// A request is pending from its entry point until its result is handed out, it is
// cancelled, or every request is dropped at log-out. While it is on the wire it is filed
// with the keys computed when it was sent, so its end is matched to the entry it was filed
// under even when the version mark changed meanwhile.
//
//   RequestRegistry registry;
//   if (registry.addIfAbsent("GET:https://h/api/1/notice", 700116)) return;  // a duplicate
//   registry.file(keys, request, /*cancellable=*/true);   // on the start queue
//   auto sent = registry.finish(*request);                // on the client's thread
//   int type = registry.take(sent->requestKey());         // free it, then broadcast
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace net {
class HttpRequest;
}

class RequestRegistry {
 public:
  // The keys a request was sent under.
  struct Keys {
    std::string method;
    std::string urlKey;
    std::string requestKey() const;
  };

  // True when `requestKey` is pending; otherwise records it under `type` and returns false.
  bool addIfAbsent(const std::string& requestKey, int type);
  // The pending type of the key, 0 when none.
  int typeOf(const std::string& requestKey) const;
  // Removes the pending entry; returns its type, 0 when none.
  int take(const std::string& requestKey);

  // Files a request that is about to start. False (and nothing filed) when its entry is no
  // longer pending, that is it was cancelled before it started. A cancellable request (a GET)
  // can be stopped by cancel() and cancelAll().
  bool file(const Keys& keys, std::shared_ptr<net::HttpRequest> request, bool cancellable);
  // Forgets a request that ended; its keys as filed, nullopt for a request never filed (an
  // outbox job). `keep` receives the registry's reference so the request outlives its end.
  std::optional<Keys> finish(net::HttpRequest& request,
                             std::shared_ptr<net::HttpRequest>* keep = nullptr);

  // Forgets the pending entry and returns the cancellable request in flight under the key.
  std::shared_ptr<net::HttpRequest> cancel(const std::string& requestKey);
  // Forgets every pending entry and returns every cancellable request in flight.
  std::vector<std::shared_ptr<net::HttpRequest>> cancelAll();
  // Forgets everything and returns every request in flight (the engine's end).
  std::vector<std::shared_ptr<net::HttpRequest>> releaseAll();

  std::size_t pendingCount() const;
  std::size_t cancellableCount() const;

 private:
  struct Filed {
    Keys keys;
    std::shared_ptr<net::HttpRequest> request;
    bool cancellable;
  };

  mutable std::mutex mutex_;
  std::map<std::string, int> pending_;            // request key -> message type
  std::map<net::HttpRequest*, Filed> inFlight_;   // every filed request on the wire
};
