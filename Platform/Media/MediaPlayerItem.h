// media::MediaPlayerItem: the playing state of one asset: its status, its decoded-ahead data
// and how far the source has been read. An item is made from a loaded asset and does nothing
// until a media::MediaPlayer takes it as its current item; it then opens the source on a worker
// thread of its own, decodes ahead and turns ReadyToPlay (or Failed) by a main-loop call.
//
// Handlers are called on the main loop; setting an empty one ends that observation.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Media/MediaError.h"

namespace media {

class MediaAsset;
class MediaItemEngine;
class MediaPlayer;

class MediaPlayerItem : public base::Object {
 public:
  enum class Status { Unknown = 0, ReadyToPlay = 1, Failed = 2 };

  static std::shared_ptr<MediaPlayerItem> create(std::shared_ptr<MediaAsset> asset);
  ~MediaPlayerItem() override;

  const std::shared_ptr<MediaAsset>& asset() const { return asset_; }
  Status status() const { return status_; }
  const MediaError& error() const { return error_; }
  // Seconds; NaN when indefinite or before the item is ready.
  double duration() const;
  // The time ranges read from the source so far (start, duration), in seconds.
  std::vector<std::pair<double, double>> loadedTimeRanges() const;

  void setStatusHandler(std::function<void(Status)> handler) { statusHandler_ = std::move(handler); }
  // Called when playback reaches the end of the item.
  void setDidPlayToEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

 private:
  friend class MediaPlayer;
  explicit MediaPlayerItem(std::shared_ptr<MediaAsset> asset);

  // MediaPlayer's side.
  void attach();
  void detach();
  void setStatus(Status status, MediaError error = {});
  void reachedEnd();

  std::shared_ptr<MediaAsset> asset_;
  std::shared_ptr<MediaItemEngine> engine_;
  Status status_ = Status::Unknown;
  MediaError error_;
  std::function<void(Status)> statusHandler_;
  std::function<void()> endHandler_;
  // The player's own hook, run after the status handler.
  std::function<void()> playerHook_;
};

}  // namespace media
