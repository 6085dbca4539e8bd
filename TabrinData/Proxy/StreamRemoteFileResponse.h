// StreamRemoteFileResponse: the proxy's answer for a file of the download host, through the
// byte-range cache. The part of the player's span that is cached is read from the cache file;
// each missing span is fetched with one request of its own (never several ranges in one),
// written into the cache as it arrives and handed on to the player from there.
//
// The player's Range is answered as a file server answers it: none gives 200 and the whole
// file, "bytes=a-", "bytes=a-b" and "bytes=-n" give 206 with that span, an unsatisfiable one
// 416 with "bytes */<length>". When the cache does not know the file's length yet, the first
// request to the download host asks for the player's own range and the reply tells the length.
//
// A reply with a status of 400 or more is passed on to the player without a body and never
// touches the cache; a reply whose span or length cannot be read (no Content-Range on a 206,
// an unknown total, a multipart body, a 200 without a length) fails the response. Bytes that
// arrived stay in the cache in every case, so an aborted transfer resumes from the cache.
//
// Thread-safe: the connection's worker reads, the HTTP client's thread writes; they meet in
// the range manager and in this object's own lock.
//
// What arrives is written into the cache file in pieces aligned to its offsets (kFillPieceSize),
// not chunk by chunk: the page cache keeps a file's pages in groups as large as the writes that
// made them, and a file written 16 KB at a time costs every later read of it a good part more
// than one written in large pieces. The range list follows each written piece, so it never
// names a byte the file does not hold yet. Until its piece is written, an arrived byte is handed
// to this response's player from memory; every end of a reply (complete, failed, cancelled, the
// player gone, the server stopped) writes and lists what is held.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Net/LoopbackServer.h"
#include "TabrinData/Proxy/TabrinRange.h"
#include "Toolkit/URLComponents.h"

namespace net {
class HttpRequest;
}
class TabrinFileRangeManager;
class TabrinProxyServer;

class StreamRemoteFileResponse : public base::Object, public net::LoopbackSource {
 public:
  // Sets up the cache for `remoteURL` (the image cache's path for it, plus ".streaming") and,
  // when something of the player's span is missing, starts fetching it.
  static std::shared_ptr<StreamRemoteFileResponse> create(
      const std::shared_ptr<TabrinProxyServer>& proxy, const net::LoopbackRequest& request,
      const std::string& fullURL, const std::string& remoteURL);
  ~StreamRemoteFileResponse() override;

  // The cache file of a remote URL.
  static std::string cachePathForURL(const std::string& remoteURL);
  // "bytes=0-1,1000-1999" of the spans (end exclusive).
  static std::string makeRequestRangeHeader(const std::vector<TabrinRange>& spans);

  // net::LoopbackSource
  std::optional<Head> head() override;
  Read read(std::string& out, std::size_t max) override;
  void connectionDidClose() override;

  // Process-wide count of live remote responses.
  static int aliveResponseCount();

  // The size and alignment of the pieces the cache file is written in.
  static constexpr std::uint32_t kFillPieceSize = 1u << 20;

 private:
  StreamRemoteFileResponse(const std::shared_ptr<TabrinProxyServer>& proxy, const std::string& fullURL);

  // The player's span against a known file length: false (and a 416 head) when unsatisfiable.
  bool choosePlayerSpanLocked(std::uint32_t fileLength);
  void setCachedHeadLocked();
  // Fetches the next missing part of the player's span, or ends the fetching.
  void fetchNextMissing();
  void startRequest(const std::string& rangeHeader);

  // HTTP client callbacks (its network thread).
  void didReceiveResponseHeaders(net::HttpRequest& request);
  void didReceiveData(net::HttpRequest& request, std::string_view data);
  void requestFinished(net::HttpRequest& request);
  void requestFailed(net::HttpRequest& request);
  void reportFailure(const char* why);
  void abort();

  // Takes the arrived bytes at writeOffset_ into the fill buffer, writing each piece that is
  // complete (its aligned end, or the end of the reply's span, reached).
  void bufferArrivedLocked(std::string_view data);
  // Writes the fill buffer into the cache file and lists it.
  void writeFillBufferLocked();

  std::weak_ptr<TabrinProxyServer> proxy_;
  std::shared_ptr<TabrinFileRangeManager> rangeManager_;
  URLComponents urlComponents_;
  std::string remoteURL_;
  std::string contentType_;
  std::string playerRange_;        // the player's Range header
  net::HeaderList playerHeaders_;  // forwarded to the download host

  mutable std::mutex mutex_;
  std::shared_ptr<net::HttpRequest> request_;
  std::optional<net::HeaderList> responseHeaders_;  // none while the head is delayed
  int status_ = 0;
  bool spanKnown_ = false;
  TabrinRange responseRange_;
  std::uint32_t readOffset_ = 0;
  std::uint32_t writeOffset_ = 0;
  std::uint32_t writeEnd_ = 0;      // end of the span the current reply carries
  std::string fillBuffer_;          // arrived, not yet written: the bytes before writeOffset_
  std::uint32_t writtenByRequest_ = 0;
  std::int64_t fileLength_ = -1;
  bool failed_ = false;
  bool fetching_ = false;  // a request is running or about to
  bool closed_ = false;
};
