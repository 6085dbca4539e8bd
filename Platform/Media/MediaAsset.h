// media::MediaAsset: one media URL (an http(s) URL such as the local proxy's, a file URL or a
// plain path) and what opening it tells: whether its tracks could be read and whether any of
// them can be played.
//
//   auto asset = media::MediaAsset::create(url);
//   asset->loadValuesAsynchronously([asset] {          // on the main loop
//     media::MediaError error;
//     if (asset->statusOfValue("tracks", &error) == media::MediaAsset::KeyStatus::Failed) ...
//     if (!asset->isPlayable()) ...
//   });
//
// Loading opens and probes the source on a worker thread (counted as base::PendingWork) and
// always ends with one main-loop call, even when the caller has let the asset go meanwhile.
// A source that cannot be read fails "tracks" with MediaError::kUnknown; a source that reads but
// holds nothing playable (not a media file, no decodable stream, pictures beyond the size limit)
// loads "tracks" and answers isPlayable() false.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Media/MediaError.h"

namespace media {

class MediaAsset : public base::Object {
 public:
  enum class KeyStatus { Unknown, Loading, Loaded, Failed };

  static std::shared_ptr<MediaAsset> create(std::string url);
  ~MediaAsset() override;

  const std::string& url() const { return url_; }

  // Starts loading (once; a second call only adds `done`). `done` runs on the main loop.
  void loadValuesAsynchronously(std::function<void()> done);

  // "tracks" and "playable"; any other key is Unknown. `error` gets the failure of a Failed key.
  KeyStatus statusOfValue(const std::string& key, MediaError* error = nullptr) const;
  bool isPlayable() const;
  // Seconds, once loaded; NaN when the source gives no length (a live stream).
  double duration() const;
  bool hasAudio() const;
  bool hasVideo() const;

  struct State;

 private:
  explicit MediaAsset(std::string url);

  std::string url_;
  std::shared_ptr<State> state_;
};

}  // namespace media
