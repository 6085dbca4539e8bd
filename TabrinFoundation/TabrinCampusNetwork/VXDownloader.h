// VXDownloader: the shared downloader of screens and players. One download per receiver at
// a time, resumable (the file grows as "<destination>.tmp" until it is complete), reported to
// the receiver on the main thread. Downloads are requested by the full URL the caller gives,
// without the version mark; the session's credentials go only to HTTPS addresses under the API
// base (the engine lends them to client(): a chat's voice clips and files come from there).
//
//   VXDownloader::sharedInstance()->downloadWithURL(url, path, receiver);   // main thread
//   VXDownloader::sharedInstance()->cancelForDelegate(receiver);            // fails it
//
// Every download has a ceiling (the whole file, a resumed part included): a voice clip
// kVoiceClipMaxBytes, a picture kPictureMaxBytes (what the image downloader takes of one), a
// song or video its listed size but never more than kMediaMaxBytes. An answer over it, declared or counted
// while it comes, fails with net::kNetErrorTooLarge and leaves neither the file nor its part
// file. A finished download into the image cache's folder has that folder kept within its
// budget (ImageCache::trimDiskSoon).
//
// Receivers are held weakly; a receiver that is gone is simply not called.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"

namespace net {
class HttpClient;
class HttpRequest;
class RequestQueue;
struct NetError;
}  // namespace net
class VXDownloaderDelegate;

class VXDownloader : public base::Object {
 public:
  // The shared downloader, created on first use and never freed.
  static std::shared_ptr<VXDownloader> sharedInstance();

  VXDownloader();
  ~VXDownloader() override;

  static constexpr std::uint64_t kVoiceClipMaxBytes = 4u << 20;
  static constexpr std::uint64_t kPictureMaxBytes = 8u << 20;
  static constexpr std::uint64_t kMediaMaxBytes = 512u << 20;
  // A file's ceiling: the smaller of its listed size in bytes, when it has one (> 0), and its
  // kind's maximum (a song's or video's kMediaMaxBytes unless given).
  static std::uint64_t mediaCeiling(long long listedBytes, std::uint64_t kindMaxBytes = kMediaMaxBytes);

  // Queues a download of at most `maxBytes` for `receiver`; ignored (with a warning) while it
  // has one. Without a destination the file goes where the image cache keeps that URL's
  // picture.
  void downloadWithURL(const std::string& url, const std::string& dstPath,
                       const std::shared_ptr<VXDownloaderDelegate>& receiver, std::uint64_t maxBytes);
  void downloadWithURL(const std::string& url, const std::shared_ptr<VXDownloaderDelegate>& receiver,
                       std::uint64_t maxBytes);
  // The client the downloads run on.
  net::HttpClient& client() { return *client_; }

  std::shared_ptr<VXDownloaderDelegate> delegateForRequest(const net::HttpRequest& request) const;
  std::shared_ptr<net::HttpRequest> requestForDelegate(const VXDownloaderDelegate* receiver) const;
  // Cancels the receiver's download, if any: it is reported as failed.
  void cancelForDelegate(const VXDownloaderDelegate* receiver);

  // The rule of a finished file download, shared with the outbox's downloads: an answer of
  // 400 or more is not the file (the destination is removed, `error` gets the status as its
  // code); any other answer is, and is at the destination afterwards. False for a failure.
  static bool keepAnswer(net::HttpRequest& request, net::NetError* error);

 private:
  struct Pair {
    std::shared_ptr<net::HttpRequest> request;
    std::weak_ptr<VXDownloaderDelegate> receiver;
    const VXDownloaderDelegate* key;  // identifies the receiver even once it is gone
  };
  // The reports, on the main thread.
  void progress(net::HttpRequest& request, float rate);
  void loadFinished(const std::shared_ptr<net::HttpRequest>& request);
  void loadFailed(const std::shared_ptr<net::HttpRequest>& request, const net::NetError& error);
  std::vector<Pair>::const_iterator find(const net::HttpRequest& request) const;

  std::unique_ptr<net::HttpClient> client_;
  std::unique_ptr<net::RequestQueue> networkQueue_;
  std::vector<Pair> pairs_;  // main thread only: delegates and requests, position by position
};
