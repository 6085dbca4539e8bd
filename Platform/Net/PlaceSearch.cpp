/*
 * Carries answers to the delegate through tasks posted to the main loop. Each task holds a weak
 * reference, so a queued answer does not keep the search object alive, and looks the delegate up
 * only when it runs.
 */
#include "Platform/Net/PlaceSearch.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Net/PlaceSearchDelegate.h"

namespace net {

PlaceSearch::~PlaceSearch() = default;

void PlaceSearch::postPoiResult(int sequence, PlaceResult result, int error) {
  std::weak_ptr<PlaceSearch> weak = weak_from_this();
  base::MainLoop::current().post([weak, sequence, result = std::move(result), error] {
    auto self = weak.lock();
    if (!self) return;
    // The shared pointer keeps the delegate alive until its callback returns.
    if (auto delegate = self->delegate()) delegate->onGetPoiResult(*self, result, sequence, error);
  });
}

void PlaceSearch::postAddrResult(int sequence, std::vector<PlaceInfo> places, int error) {
  std::weak_ptr<PlaceSearch> weak = weak_from_this();
  base::MainLoop::current().post([weak, sequence, places = std::move(places), error] {
    auto self = weak.lock();
    if (!self) return;
    if (auto delegate = self->delegate()) delegate->onGetAddrResult(*self, places, sequence, error);
  });
}

}  // namespace net
