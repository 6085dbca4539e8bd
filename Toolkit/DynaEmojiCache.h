// Animated emoji pictures by their path on the download host: each picture is loaded once, kept
// in memory for the rest of the run, and handed to every requester; a failed load is reported to
// its requester only and the next request tries again. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace gfx {
class Image;
}
namespace net {
class ImageDownloader;
}

class DynaEmojiCache;

class DynaEmojiCacheDelegate {
 public:
  virtual ~DynaEmojiCacheDelegate() = default;
  virtual void didLoadEmoji(DynaEmojiCache& cache, const std::shared_ptr<gfx::Image>& emoji,
                            const std::string& subpath, const base::Value& userInfo) = 0;
  virtual void failedLodingEmojiForSubpath(DynaEmojiCache& cache, const std::string& subpath,
                                           const base::Value& userInfo) = 0;
};

class DynaEmojiCache : public base::Object {
 public:
  using Requester = std::shared_ptr<DynaEmojiCacheDelegate>;

  // The cache of the run, on the shared downloader and the configured download host.
  static std::shared_ptr<DynaEmojiCache> sharedInstance();
  // A cache of its own (tests): `baseURL` is the download host the paths are relative to.
  DynaEmojiCache(net::ImageDownloader& downloader, std::string baseURL);

  // The picture in memory for the path, or null.
  std::shared_ptr<gfx::Image> emojiWithSubpath(std::string_view subpath) const;
  // Answers at once when the picture is in memory; otherwise downloads it and answers later.
  void loadEmoji(const std::string& subpath, const Requester& delegate, base::Value userInfo);
  // Drops the requester's pending loads of the path; the download stops when nobody else waits.
  void cancelLoadEmoji(const std::string& subpath, const Requester& delegate);

  // Loads still waiting for an answer.
  std::size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    std::string subpath;
    Requester delegate;
    std::shared_ptr<int> token;  // the download's owner: dropping it drops the load
  };
  void finished(const std::string& subpath, const Requester& delegate, const base::Value& userInfo,
                const std::shared_ptr<gfx::Image>& image);

  net::ImageDownloader& downloader_;
  std::string baseURL_;
  base::Value cacheDict_ = base::Value::dictionary();
  std::vector<Pending> pending_;
};
