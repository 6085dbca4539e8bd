/*
 * Keeps the playing state of one asset for a player, which drives it through the private calls.
 * attach() builds the engine and starts it, and the engine's answer becomes a status change.
 * detach() shuts the engine down but leaves the status as it was, so the getters also test the
 * engine.
 */
#include "Platform/Media/MediaPlayerItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/MediaItemEngine.h"

namespace media {

std::shared_ptr<MediaPlayerItem> MediaPlayerItem::create(std::shared_ptr<MediaAsset> asset) {
  return std::shared_ptr<MediaPlayerItem>(new MediaPlayerItem(std::move(asset)));
}

MediaPlayerItem::MediaPlayerItem(std::shared_ptr<MediaAsset> asset) : asset_(std::move(asset)) {}

MediaPlayerItem::~MediaPlayerItem() { detach(); }

double MediaPlayerItem::duration() const {
  if (status_ != Status::ReadyToPlay || !engine_) return std::numeric_limits<double>::quiet_NaN();
  return engine_->info().duration;
}

std::vector<std::pair<double, double>> MediaPlayerItem::loadedTimeRanges() const {
  if (!engine_) return {};
  const double end = engine_->loadedEnd();
  if (end <= 0) return {};
  // The range starts at 0, so its end is also its duration.
  return {{0.0, end}};
}

void MediaPlayerItem::attach() {
  if (engine_ || !asset_) return;
  engine_ = std::make_shared<MediaItemEngine>(asset_->url());
  std::weak_ptr<MediaPlayerItem> weak = std::static_pointer_cast<MediaPlayerItem>(shared_from_this());
  // The item owns the engine, so the callback holds the item only weakly. An answer that comes
  // while the item is detached is dropped by the engine_ test.
  engine_->start([weak](bool ok, MediaError error) {
    auto self = weak.lock();
    if (!self || !self->engine_) return;
    if (ok)
      self->setStatus(Status::ReadyToPlay);
    else
      self->setStatus(Status::Failed, std::move(error));
  });
}

void MediaPlayerItem::detach() {
  if (!engine_) return;
  engine_->shutdown();
  engine_.reset();
}

void MediaPlayerItem::setStatus(Status status, MediaError error) {
  if (status_ == status) return;
  status_ = status;
  error_ = std::move(error);
  if (statusHandler_) {
    // Runs a copy, because the handler may replace or clear itself through setStatusHandler()
    // while it is running.
    auto handler = statusHandler_;
    handler(status);
  }
  if (playerHook_) {
    auto hook = playerHook_;
    hook();
  }
}

void MediaPlayerItem::reachedEnd() {
  if (endHandler_) {
    auto handler = endHandler_;
    handler();
  }
}

}  // namespace media
