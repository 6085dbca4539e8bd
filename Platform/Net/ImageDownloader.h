// net::ImageDownloader: fetches pictures by URL through an ImageCache.
//
//   downloader.loadUrl(url, weak_from_this(), kImageLowPriority,
//                      [this](net::ImageData data, const net::NetError& error, bool fromCache) {
//                        ...  // on the main loop
//                      });
//
// A load looks in memory, then (on the downloader's own queue) in the disk cache, then
// downloads: plain GET, no credentials, at most maxConcurrentDownloads() at a time, normal
// loads before low-priority ones. A download is kept in memory and in the key's disk file
// before its completions run, so the file is there when they do.
//
// Owners. A load may name an owner (the view or cell that shows the picture). The owner's
// last load wins: a new load for the same owner drops the completion of the earlier one, even
// if its bytes are already on their way, so a reused cell never shows a stale picture. A load
// whose owner is gone by then is dropped too. cancelForOwner() drops the owner's load. An empty
// owner makes an independent load.
//
// Loads of the same URL in flight at the same moment share one request. A request that no
// load waits for any more is cancelled.
//
// Failures. A URL answered with "not found" (404, 410) or with no content is remembered for
// this run: later loads fail at once with the same error unless they pass kImageRetryFailed.
// An answer other than 2xx fails with domain kImageErrorDomain and the status as the code;
// other failures carry the NetError of the request (kNetErrorDomain).
//
// Pictures only. Downloaded bytes, and bytes read back from the disk cache, are kept only when
// the validator takes them. A download it refuses fails (kImageErrorDomain,
// kImageErrorNotAPicture) and is cached nowhere; a disk file it refuses is deleted and the
// picture downloaded afresh. The built-in validator checks the PNG, JPEG and GIF signatures
// and that the file is not cut short; the app installs one that decodes
// (setDefaultValidator), since decoding belongs to the graphics layer.
//
// Progressive loads. A load with kImageProgressive and a progress callback is handed the body
// received so far while a download runs that a progressive load started (never a cached copy;
// the whole body goes to the completion). Partial bodies are sent one at a time: while one waits on the main loop,
// later chunks only add to the next. They reach only the owner's current load, like results.
//
// Threads: call everything on the main thread; every completion runs on the main loop, never
// inside the call that started the load. The work in flight is counted as base::PendingWork
// (requests, disk work, results posted back), so a test's task environment waits for it.
// Destroying the downloader cancels its requests; no completion runs after that.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Owner.h"
#include "Platform/Net/HttpRequest.h"  // NetError
#include "Platform/Net/ImageCache.h"

namespace net {

class HttpClient;

inline constexpr const char* kImageErrorDomain = "ImageDownloaderErrorDomain";
// The code of a 2xx answer whose body the validator refused.
inline constexpr int kImageErrorNotAPicture = -1100;

enum ImageOptions : unsigned {
  kImageOptionsNone = 0,
  kImageRetryFailed = 1u << 0,      // try a URL again that failed for good earlier in this run
  kImageLowPriority = 1u << 1,      // start only when no normal load is waiting
  kImageCacheMemoryOnly = 1u << 2,  // keep the download in memory, write no disk file
  kImageRefreshCached = 1u << 3,    // ignore the cached copies and download again
  kImageProgressive = 1u << 4,      // hand the bytes received so far to the load's progress
};

class ImageDownloader {
 public:
  using Owner = base::Owner;
  using Completion = std::function<void(ImageData data, const NetError& error, bool fromCache)>;
  // The body received so far of a progressive load and the part of the whole it is (0 to 1;
  // negative while the answer names no length), on the main loop.
  using Progress = std::function<void(ImageData partial, double fraction)>;
  // True when the bytes are a picture worth keeping. Runs on the downloader's own queue.
  using Validator = std::function<bool(const std::string& bytes)>;

  static constexpr int kDefaultMaxConcurrentDownloads = 6;

  ImageDownloader(std::shared_ptr<ImageCache> cache, HttpClient& client);
  ~ImageDownloader();
  ImageDownloader(const ImageDownloader&) = delete;
  ImageDownloader& operator=(const ImageDownloader&) = delete;

  // The process-wide downloader on ImageCache::shared() and HttpClient::shared().
  static ImageDownloader& shared();

  // Loads `url` (a key of the cache: its text as given). `options` is a mask of ImageOptions.
  // An empty or non-HTTP URL fails (kNetErrorInvalidRequest) and still replaces the owner's
  // earlier load: loading "nothing" cancels.
  void loadUrl(const std::string& url, Owner owner, unsigned options, Completion completion);
  // The same, with partial bodies for the progress when `options` has kImageProgressive.
  void loadUrl(const std::string& url, Owner owner, unsigned options, Completion completion,
               Progress progress);
  // Drops the owner's load; its completion will not run.
  void cancelForOwner(const Owner& owner);
  // Drops every load and cancels every request.
  void cancelAll();

  // Whether loads of `url` fail at once (see Failures above); forgetFailedUrls() clears that.
  bool hasFailed(const std::string& url) const;
  void forgetFailedUrls();

  // The validator of every downloader without one of its own; null restores the built-in one.
  static void setDefaultValidator(Validator validator);
  // This downloader's own validator; null goes back to the default.
  void setValidator(Validator validator);
  // The built-in check: a PNG, JPEG or GIF signature and the format's closing mark.
  static bool looksLikePicture(const std::string& bytes);

  void setMaxConcurrentDownloads(int count);  // at least 1
  int maxConcurrentDownloads() const;
  // Requests on the wire now.
  int runningDownloadCount() const;

  const std::shared_ptr<ImageCache>& cache() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace net
