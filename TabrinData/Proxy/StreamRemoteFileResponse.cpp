/*
 * Streams a remote file to a player while filling a range cache on disk. create() starts a chain
 * in which fetchNextMissing() requests one gap, the header and data callbacks fill it, and
 * requestFinished() asks for the next gap until the player's span is complete. Meanwhile the
 * loopback server takes the answer through head() and read(), which report "not yet" until
 * notifyChanged() signals progress. Both sides share the offsets, the fill buffer and the flags
 * under mutex_; methods ending in "Locked" expect it to be held. request_ names the current
 * request, and callbacks from any other are ignored.
 */
#include "TabrinData/Proxy/StreamRemoteFileResponse.h"

#include <algorithm>
#include <atomic>
#include <charconv>

#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/RangeHeader.h"
#include "Platform/Net/RequestQueue.h"
#include "TabrinData/Proxy/StreamLocalFileResponse.h"
#include "TabrinData/Proxy/TabrinFileRangeManager.h"
#include "TabrinData/Proxy/TabrinProxyServer.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

namespace {

std::atomic<int> alive_response_count{0};

bool nameIn(std::string_view name, std::initializer_list<std::string_view> names) {
  for (auto n : names)
    if (base::equalsIgnoringAsciiCase(name, n)) return true;
  return false;
}

// Player headers that must not reach the download host: hop-by-hop and framing fields, the
// player's own Range and host, and what would change the bytes or make them conditional.
bool forwardsToOrigin(std::string_view name) {
  return !nameIn(name, {"Host", "Range", "If-Range", "Connection", "Keep-Alive", "TE", "Trailer",
                        "Transfer-Encoding", "Upgrade", "Content-Length", "Expect",
                        "Accept-Encoding", "Proxy-Connection", "Proxy-Authorization", "Authorization",
                        "If-Match", "If-None-Match", "If-Modified-Since",
                        "If-Unmodified-Since"});
}

// Download-host headers the player gets as they are: not the framing, not what this response
// states itself.
bool forwardsToPlayer(std::string_view name) {
  return !nameIn(name, {"Connection", "Keep-Alive", "Transfer-Encoding", "Content-Length",
                        "Content-Range", "Content-Type", "Accept-Ranges", "Content-Encoding",
                        "Set-Cookie", "Trailer", "Upgrade"});
}

std::optional<std::uint64_t> parseNumber(std::string_view s) {
  s = base::trimAsciiSpace(s);
  // Nineteen digits always fit in 64 bits (9999999999999999999 is below 2^64 - 1), so longer input
  // is refused before it can overflow. Empty text fails in from_chars().
  if (!base::isAsciiDigits(s) || s.size() > 19) return std::nullopt;
  std::uint64_t n = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return n;
}

// `first` and `last` are both inclusive, as in the header; the offsets kept by the class are
// half-open, hence the + 1 wherever one is turned into the other.
struct ContentRange {
  std::uint64_t first = 0, last = 0, total = 0;
};

// "bytes first-last/total" with a known total; nullopt otherwise.
std::optional<ContentRange> parseContentRange(std::string_view v) {
  v = base::trimAsciiSpace(v);
  if (!base::hasPrefixIgnoringAsciiCase(v, "bytes ")) return std::nullopt;
  v.remove_prefix(6);
  const auto dash = v.find('-');
  const auto slash = v.find('/');
  if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash)
    return std::nullopt;
  auto first = parseNumber(v.substr(0, dash));
  auto last = parseNumber(v.substr(dash + 1, slash - dash - 1));
  auto total = parseNumber(v.substr(slash + 1));
  if (!first || !last || !total || *first > *last || *last >= *total) return std::nullopt;
  return ContentRange{*first, *last, *total};
}

// The player's first range as the download host is asked for it while the file's length is
// unknown; the whole file when the player named none (or none we can pass on).
std::string forwardableRange(std::string_view header) {
  header = base::trimAsciiSpace(header);
  const auto eq = header.find('=');
  if (eq == std::string_view::npos ||
      !base::equalsIgnoringAsciiCase(base::trimAsciiSpace(header.substr(0, eq)), "bytes"))
    return "bytes=0-";
  std::string_view spec = header.substr(eq + 1);
  // Anything after the first comma is cut off: "bytes=0-1,5-9" is forwarded as "bytes=0-1". The
  // open forms "bytes=500-" and "bytes=-500" pass unchanged, while "bytes=-" becomes "bytes=0-".
  spec = base::trimAsciiSpace(spec.substr(0, spec.find(',')));
  const auto dash = spec.find('-');
  if (dash == std::string_view::npos) return "bytes=0-";
  const auto a = spec.substr(0, dash);
  const auto b = spec.substr(dash + 1);
  const bool ok = (a.empty() || base::isAsciiDigits(a)) && (b.empty() || base::isAsciiDigits(b)) &&
                  !(a.empty() && b.empty());
  return ok ? "bytes=" + std::string(spec) : "bytes=0-";
}

}  // namespace

int StreamRemoteFileResponse::aliveResponseCount() { return alive_response_count; }

std::string StreamRemoteFileResponse::cachePathForURL(const std::string& remoteURL) {
  // The path depends on the remote URL alone, so a later player of the same URL finds the bytes an
  // earlier one left. The suffix keeps this partly filled file apart from the image cache's own
  // file for that key.
  return net::ImageCache::shared()->cachePathForKey(remoteURL) + ".streaming";
}

std::string StreamRemoteFileResponse::makeRequestRangeHeader(const std::vector<TabrinRange>& spans) {
  std::string joined;
  for (const auto& s : spans) {
    if (!joined.empty()) joined += ",";
    // Spans are half-open and HTTP ranges inclusive, so {0, 100} becomes "0-99". A span must hold
    // at least one byte, or end - 1 would be wrong.
    joined += std::to_string(s.begin) + "-" + std::to_string(s.end - 1);
  }
  return "bytes=" + joined;
}

StreamRemoteFileResponse::StreamRemoteFileResponse(const std::shared_ptr<TabrinProxyServer>& proxy,
                                                   const std::string& fullURL)
    : proxy_(proxy), urlComponents_(fullURL) {
  const int n = ++alive_response_count;
  TLOG_DEBUG("alive_response_count = %d", n);
}

StreamRemoteFileResponse::~StreamRemoteFileResponse() {
  if (request_) request_->cancel();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Has to come before the range manager is given back below, because the last buffered bytes
    // are written through it.
    writeFillBufferLocked();
  }
  if (auto proxy = proxy_.lock(); proxy && rangeManager_) proxy->destroyFileRangeManager(rangeManager_);
  const int n = --alive_response_count;
  TLOG_DEBUG("alive_response_count = %d", n);
}

// A factory and not a public constructor, because fetchNextMissing() calls shared_from_this(),
// which needs an owning shared_ptr to exist already.
std::shared_ptr<StreamRemoteFileResponse> StreamRemoteFileResponse::create(
    const std::shared_ptr<TabrinProxyServer>& proxy, const net::LoopbackRequest& request,
    const std::string& fullURL, const std::string& remoteURL) {
  std::shared_ptr<StreamRemoteFileResponse> self(new StreamRemoteFileResponse(proxy, fullURL));
  self->remoteURL_ = remoteURL;
  self->contentType_ = StreamLocalFileResponse::contentTypeFor(self->urlComponents_);
  self->playerRange_ = request.header("Range");
  if (self->playerRange_.empty()) TLOG_DEBUG("Range header filed not found");
  for (const auto& [k, v] : request.headers)
    if (forwardsToOrigin(k)) self->playerHeaders_.emplace_back(k, v);
  self->rangeManager_ = proxy->createFileRangeManager(cachePathForURL(remoteURL));
  {
    std::lock_guard<std::mutex> lock(self->mutex_);
    // Set before the first fetch, since fetchNextMissing() takes false to mean there is nothing
    // left to do. When the known length already makes the player's range unsatisfiable, it goes
    // back to false and no request is sent.
    self->fetching_ = true;
    // A length the cache knows lets the player's range be settled before anything is fetched.
    if (self->rangeManager_->hasRangelist() && !self->choosePlayerSpanLocked(self->rangeManager_->fileSize()))
      self->fetching_ = false;
  }
  self->fetchNextMissing();
  return self;
}

// Fixes status, span and read position once the file length is known. Returns false when the range
// cannot be satisfied; the 416 head is then complete and the caller must stop fetching.
bool StreamRemoteFileResponse::choosePlayerSpanLocked(std::uint32_t fileLength) {
  fileLength_ = fileLength;
  spanKnown_ = true;
  auto range = net::parseRangeHeader(playerRange_, fileLength);
  if (range && !range->satisfiable) {
    status_ = 416;
    responseRange_ = {};
    responseHeaders_ = net::HeaderList{{"Content-Range", net::contentRangeValue(*range, fileLength)}};
    notifyChanged();
    return false;
  }
  if (range) {
    status_ = 206;
    // With a length of 1000, "bytes=100-" gives the span {100, 1000} and "bytes=0-99" gives {0,
    // 100}.
    responseRange_ = {static_cast<std::uint32_t>(range->range.first),
                      static_cast<std::uint32_t>(range->range.last + 1)};
  } else {
    // No range, or one the parser does not accept, is answered with the whole file.
    status_ = 200;
    responseRange_ = {0, fileLength};
  }
  readOffset_ = responseRange_.begin;
  return true;
}

void StreamRemoteFileResponse::setCachedHeadLocked() {
  // A head that exists may already have gone to the player, so it is never rebuilt.
  if (responseHeaders_) return;
  net::HeaderList headers;
  headers.emplace_back("Content-Type", contentType_);
  headers.emplace_back("Accept-Ranges", "bytes");
  if (status_ == 206) {
    net::RangeRequest r;
    // A satisfiable range holds at least one byte, so end - 1 does not wrap below zero.
    r.range = {responseRange_.begin, responseRange_.end - 1};
    headers.emplace_back("Content-Range", net::contentRangeValue(r, static_cast<std::uint64_t>(fileLength_)));
  }
  responseHeaders_ = std::move(headers);
}

// Starts the request for the next gap, or ends the chain when there is none. Called once by
// create() and then after each finished reply, so requests follow one another and do not overlap.
void StreamRemoteFileResponse::fetchNextMissing() {
  std::string rangeHeader;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failed_ || closed_ || !fetching_) {
      fetching_ = false;
      notifyChanged();
      return;
    }
    if (!spanKnown_) {
      // Without a length the gaps cannot be worked out, so the first request repeats the player's
      // range and the reply's headers supply the length.
      rangeHeader = forwardableRange(playerRange_);
    } else {
      // Counted from the read position, so bytes the player has already received are not fetched
      // again.
      auto missing = rangeManager_->rangelistClippedByRange({readOffset_, responseRange_.end});
      if (missing.empty()) {
        fetching_ = false;
        // When the cache holds the whole span no reply will ever bring headers, so the head has to
        // be made here.
        setCachedHeadLocked();
        notifyChanged();
        return;
      }
      // One gap per request. If 200 to 399 of a 1000-byte file are cached, this asks for
      // "bytes=0-199", and the call after that reply asks for "bytes=400-999".
      rangeHeader = makeRequestRangeHeader({missing.front()});
    }
  }
  auto proxy = proxy_.lock();
  if (!proxy) return reportFailure("the proxy is gone");
  auto req = net::HttpRequest::create(remoteURL_);
  for (const auto& [k, v] : playerHeaders_) req->setHeader(k, v);
  // A chat's song or video comes from the API host, to the session's account alone; no other
  // address ever gets the credentials (and they never travel over plain HTTP).
  if (UpLoadResource::isApiURL(remoteURL_)) {
    auto engine = UpLoadResource::sharedInstance();
    req->setCredentials(engine->login(), engine->password());
  }
  req->setHeader("Range", rangeHeader);
  // Bytes are handed to dataReceived as they arrive, which lets the player start before the reply
  // is complete.
  req->setStreamsResponse(true);
  // No answer is longer than the largest file the range cache takes.
  req->setMaxResponseBytes(kTabrinRangeMaxFileSize);
  // The response owns the request and the request owns its callbacks; strong references here would
  // form a cycle and keep both alive after the player has gone.
  std::weak_ptr<StreamRemoteFileResponse> weak =
      std::static_pointer_cast<StreamRemoteFileResponse>(shared_from_this());
  net::HttpRequest::Callbacks callbacks;
  callbacks.responseStarted = [weak](net::HttpRequest& r) {
    if (auto self = weak.lock()) self->didReceiveResponseHeaders(r);
  };
  callbacks.dataReceived = [weak](net::HttpRequest& r, std::string_view chunk) {
    if (auto self = weak.lock()) self->didReceiveData(r, chunk);
  };
  callbacks.finished = [weak](net::HttpRequest& r) {
    if (auto self = weak.lock()) self->requestFinished(r);
  };
  callbacks.failed = [weak](net::HttpRequest& r) {
    if (auto self = weak.lock()) self->requestFailed(r);
  };
  req->setCallbacks(std::move(callbacks));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock was released while the request was being built, so the connection may have closed
    // or failed in the meantime.
    if (closed_ || failed_) return;
    // Stored before the request is queued: the callbacks compare themselves with request_ and
    // would be ignored otherwise.
    request_ = req;
    writtenByRequest_ = 0;
  }
  TLOG_DEBUG("proxy: fetching %@ of %@", rangeHeader, remoteURL_);
  proxy->networkQueue().addOperation(req);
}

void StreamRemoteFileResponse::didReceiveResponseHeaders(net::HttpRequest& request) {
  const int status = request.responseStatusCode();
  std::unique_lock<std::mutex> lock(mutex_);
  // A request that was cancelled or replaced can still call back; it no longer matches request_
  // and must not touch the state.
  if (&request != request_.get() || closed_ || failed_) return;
  TLOG_DEBUG("response headers of %@, code : %d", remoteURL_, status);
  if (status >= 400) {
    // No media in it: the player hears the status, the cache stays as it is.
    if (responseHeaders_) {
      // The player already has a status and a length, which cannot be taken back, so the stream is
      // broken off. The lock is released first because reportFailure() takes the same mutex.
      lock.unlock();
      return reportFailure("an error status after the head");
    }
    status_ = status;
    responseRange_ = {};
    spanKnown_ = true;
    net::HeaderList headers;
    if (status == 416) {
      const std::string cr = request.responseHeader("Content-Range");
      if (base::hasPrefix(cr, "bytes */") && parseNumber(std::string_view(cr).substr(8)))
        headers.emplace_back("Content-Range", cr);
    }
    responseHeaders_ = std::move(headers);
    fetching_ = false;
    // Emptying request_ makes later callbacks of this request count as stale. The cancel itself
    // waits until the lock is released, since the callbacks take the same mutex.
    auto req = std::move(request_);
    notifyChanged();
    lock.unlock();
    req->cancel();
    return;
  }
  std::optional<ContentRange> span;
  if (status == 206) {
    span = parseContentRange(request.responseHeader("Content-Range"));
    if (span) {
      const std::string length = request.responseHeader("Content-Length");
      // The two headers must agree: "bytes 100-199/1000" needs a Content-Length of 100. A missing
      // length is accepted, an unreadable one is not.
      if (!length.empty() && parseNumber(length) != span->last - span->first + 1) span.reset();
    }
  } else if (status == 200) {
    // A host that ignores ranges sends the whole file; its length must be stated.
    if (auto length = parseNumber(request.responseHeader("Content-Length")); length && *length > 0)
      span = ContentRange{0, *length - 1, *length};
  }
  // Also reached by other statuses below 400, such as 204: without a known place in the file the
  // bytes cannot be put into the cache.
  if (!span) {
    lock.unlock();
    return reportFailure("a reply whose span or length is unknown");
  }
  writeFillBufferLocked();  // an earlier reply's bytes belong before any restart of the file
  if (span->total > kTabrinRangeMaxFileSize) {
    lock.unlock();
    return reportFailure("a file too large for the range cache");
  }
  const auto total = static_cast<std::uint32_t>(span->total);
  if (fileLength_ >= 0 && spanKnown_ && fileLength_ != total) {
    // The cached bytes belong to an older file: the cache starts afresh for the next player,
    // this one (whose span was cut from the old length) fails.
    rangeManager_->beginFillWithFileSize(total);
    lock.unlock();
    return reportFailure("the file changed length");
  }
  rangeManager_->beginFillWithFileSize(total);
  // The write bounds follow the reply and the read bounds follow the player. A host that answers
  // "bytes=500-" with the whole file writes from 0, while the player waits at 500 for its first
  // byte.
  writeOffset_ = static_cast<std::uint32_t>(span->first);
  writeEnd_ = static_cast<std::uint32_t>(span->last + 1);
  if (!spanKnown_ && !choosePlayerSpanLocked(total)) {
    // The length has just shown the player's range to be unsatisfiable; the 416 head is set, so
    // the rest of this reply is not wanted.
    fetching_ = false;
    auto req = std::move(request_);
    lock.unlock();
    req->cancel();
    return;
  }
  if (!responseHeaders_) {
    net::HeaderList headers;
    for (const auto& [k, v] : request.responseHeaders())
      if (forwardsToPlayer(k)) headers.emplace_back(k, v);
    responseHeaders_ = std::move(headers);
    // The host's headers are set aside and the member emptied, because setCachedHeadLocked()
    // returns at once when a head exists. This response's own fields then come first and the
    // host's follow.
    auto own = std::move(*responseHeaders_);
    responseHeaders_.reset();
    setCachedHeadLocked();
    for (auto& h : own) responseHeaders_->push_back(std::move(h));
  }
  notifyChanged();
}

void StreamRemoteFileResponse::didReceiveData(net::HttpRequest& request, std::string_view data) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (&request != request_.get() || closed_ || failed_ || writeOffset_ >= writeEnd_) return;
    // A host may send more than it announced. With the write position at 190 and the end at 200, a
    // 50-byte chunk is cut to 10.
    data = data.substr(0, std::min<std::size_t>(data.size(), writeEnd_ - writeOffset_));
    // Counted per request, so requestFinished() can tell a reply that brought nothing.
    writtenByRequest_ += static_cast<std::uint32_t>(data.size());
    bufferArrivedLocked(data);
  }
  TLOG_TRACE("Arrived data length : %d", static_cast<int>(data.size()));
  notifyChanged();
}

// Collects small chunks into pieces that end on multiples of kFillPieceSize and writes each piece
// when it is full. writeOffset_ is the position just after the buffered bytes, so the buffer
// covers writeOffset_ minus its size up to writeOffset_. The data must already be cut to
// writeEnd_; past that point `take` would be 0 and the loop would not end.
void StreamRemoteFileResponse::bufferArrivedLocked(std::string_view data) {
  while (!data.empty()) {
    const std::uint64_t start = writeOffset_ - fillBuffer_.size();
    // If the piece size were 100, a 120-byte chunk at offset 250 would first add 50 bytes and be
    // written out at 300; the other 70 would wait in the buffer for 400. At the end of the reply
    // writeEnd_ closes the piece early.
    const std::uint64_t pieceEnd =
        std::min<std::uint64_t>((start / kFillPieceSize + 1) * kFillPieceSize, writeEnd_);
    if (fillBuffer_.empty())
      fillBuffer_.reserve(static_cast<std::size_t>(pieceEnd - start));
    const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(data.size(), pieceEnd - writeOffset_));
    fillBuffer_.append(data.substr(0, take));
    data.remove_prefix(take);
    writeOffset_ += static_cast<std::uint32_t>(take);
    if (writeOffset_ == pieceEnd) writeFillBufferLocked();
  }
}

void StreamRemoteFileResponse::writeFillBufferLocked() {
  if (fillBuffer_.empty()) return;
  // The start is derived from writeOffset_, so the buffer must be written before a new reply moves
  // that offset.
  const auto start = writeOffset_ - static_cast<std::uint32_t>(fillBuffer_.size());
  rangeManager_->fillWithData(fillBuffer_, start);
  fillBuffer_.clear();
}

void StreamRemoteFileResponse::requestFinished(net::HttpRequest& request) {
  bool stalled = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (&request != request_.get() || closed_ || failed_) return;
    request_.reset();
    // Must happen before the next gap is looked for, or the buffered tail would count as missing
    // and be fetched again.
    writeFillBufferLocked();
    // A reply that brought nothing of what was asked would be asked again for ever.
    stalled = writtenByRequest_ == 0;
  }
  TLOG_DEBUG("Finished total length");
  if (stalled) return reportFailure("the download host sent nothing of the span");
  fetchNextMissing();
}

void StreamRemoteFileResponse::requestFailed(net::HttpRequest& request) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // reportFailure() and connectionDidClose() empty request_ before they cancel, so a failure
    // caused by that cancel ends here.
    if (&request != request_.get()) return;
  }
  TLOG_ERROR("request failed, error : %@", request.error().description);
  reportFailure("the request failed");
}

// The first failure wins and later ones return early. Bytes that have arrived are still written to
// the cache, where a later player can use them. From then on read() aborts, and head() gives a 502
// if no head had been made.
void StreamRemoteFileResponse::reportFailure(const char* why) {
  std::shared_ptr<net::HttpRequest> req;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failed_) return;
    TLOG_WARN("proxy: %s for %@", why, remoteURL_);
    failed_ = true;
    fetching_ = false;
    req = std::move(request_);
    writeFillBufferLocked();
  }
  notifyChanged();
  if (req) req->cancel();
}

void StreamRemoteFileResponse::abort() { reportFailure("aborted"); }

void StreamRemoteFileResponse::connectionDidClose() {
  std::shared_ptr<net::HttpRequest> req;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return;
    closed_ = true;
    fetching_ = false;
    req = std::move(request_);
    // The player is gone, but what was fetched for it is kept in the cache.
    writeFillBufferLocked();
  }
  TLOG_DEBUG("Connection closed");
  if (req) req->cancel();
}

std::optional<net::LoopbackSource::Head> StreamRemoteFileResponse::head() {
  std::lock_guard<std::mutex> lock(mutex_);
  Head head;
  // A failure after the head was made does not change the head; the player learns of it through
  // read().
  if (failed_ && !responseHeaders_) {
    head.status = 502;
    head.contentLength = 0;
    return head;
  }
  // No answer yet: neither the cache nor a reply has settled status and length.
  if (!responseHeaders_) return std::nullopt;
  head.status = status_;
  head.headers = *responseHeaders_;
  // Error answers have no body, so their length is 0 whatever the host stated.
  head.contentLength = (status_ == 200 || status_ == 206) ? responseRange_.length() : 0;
  return head;
}

// Hands out the next bytes from the cache, or from the fill buffer when they have not been written
// yet. It may return fewer than `max`; the caller reads on until Done.
net::LoopbackSource::Read StreamRemoteFileResponse::read(std::string& out, std::size_t max) {
  TabrinRange span;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failed_) return Read::Aborted;
    if (status_ != 200 && status_ != 206) return Read::Done;
    if (readOffset_ >= responseRange_.end) return Read::Done;
    const auto want = static_cast<std::uint32_t>(
        std::min<std::size_t>(max, responseRange_.end - readOffset_));
    span = {readOffset_, readOffset_ + want};
    auto missing = rangeManager_->rangelistClippedByRange(span);
    if (!missing.empty()) {
      if (missing.front().begin == readOffset_) {
        // Arrived but not written yet: this player need not wait for its piece to complete.
        const std::uint32_t bufferStart = writeOffset_ - static_cast<std::uint32_t>(fillBuffer_.size());
        if (!fillBuffer_.empty() && bufferStart <= readOffset_ && readOffset_ < writeOffset_) {
          // If the buffer covers 300 to 370 and the player stands at 320 wanting 100 bytes, it
          // gets 50, copied from index 20.
          const std::uint32_t n = std::min(want, writeOffset_ - readOffset_);
          TLOG_TRACE("read range : <%u,%u> (arrived)", readOffset_, readOffset_ + n);
          out.assign(fillBuffer_, readOffset_ - bufferStart, n);
          readOffset_ += n;
          return Read::Data;
        }
        return fetching_ ? Read::Wait : Read::Aborted;  // nobody is going to fill it
      }
      // The gap starts further on, so just the cached part before it is served: at offset 0, with
      // a gap from 400, a read of 1000 gives 400 bytes.
      span.end = missing.front().begin;
    }
  }
  TLOG_TRACE("read range : <%u,%u>", span.begin, span.end);
  // Read without holding mutex_, so arriving data is not held up by the disk.
  std::string data = rangeManager_->readDataForRange(span);
  if (data.size() != span.length()) return Read::Aborted;  // the cache file lost bytes
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Moved on only after the full span was read, so a short read leaves the position unchanged.
    readOffset_ += span.length();
  }
  out = std::move(data);
  return Read::Data;
}
