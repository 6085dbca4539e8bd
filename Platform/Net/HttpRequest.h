// net::HttpRequest: one HTTP request and, once it ran, its outcome.
//
// Outcomes:
//   finished  - any HTTP answer, 4xx and 5xx included: status, response headers, body bytes.
//   failed    - no usable answer: time-out (code 2), connection (1), certificate (7), cancel
//               (4), an empty answer (8, see below). error() tells domain, code and text.
//
// Empty answers: a 2xx answer with no body at all fails with code 8 and the reason
// "请求的资源不存在或内容为空" (downloads and plain requests alike: the request engine and the
// network clock treat an empty reply as no reply; the response headers, "Date" included,
// stay readable). A non-2xx answer with an empty body still finishes: its status is the
// answer. HEAD requests are exempt.
//
// File downloads (setDownloadDestinationPath) write into a temporary file (default
// "<destination>.download") and rename it over the destination when a 2xx answer completes.
// With resuming allowed, an existing temporary file is continued with a Range request. A
// status of 300 or more leaves the destination untouched and keeps the answer's body in
// responseData() (the caller decides; it usually reports failure); a 416 also deletes the
// temporary file, so the next attempt starts afresh.
//
// Callbacks run on the client's network thread (asynchronous start) or on the calling thread
// (synchronous start). cancel() clears them: once it returns, none runs, not even a failure.
//
// Size ceiling: an answer kept in memory may hold at most maxResponseBytes() body bytes
// (kDefaultMaxResponseBytes unless set); a file download (the whole file, a resumed part
// included) or a streamed answer only what the request sets (0: no ceiling). A declared
// Content-Length over it fails the request before any body byte, and the count while
// reading fails it as it passes (code 10, kNetErrorTooLarge): an answer without a length,
// or with a false one, is held no further.
//
// Credentials are HTTP Basic, sent on the first attempt, only over HTTPS (they are dropped
// with a warning for plain HTTP) and never written to a log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace net {

inline constexpr const char* kNetErrorDomain = "NetErrorDomain";

enum NetErrorCode : int {
  kNetErrorNone = 0,
  kNetErrorConnectionFailure = 1,  // unreachable, refused, reset, name not resolved
  kNetErrorTimedOut = 2,           // no bytes for the time-out
  kNetErrorCancelled = 4,
  kNetErrorInvalidRequest = 5,     // the URL or the request cannot be sent
  kNetErrorInternal = 6,
  kNetErrorTlsFailure = 7,         // certificate not trusted, handshake failed
  kNetErrorNoContent = 8,          // a 2xx answer without content
  kNetErrorFile = 9,               // the download file could not be written or moved
  kNetErrorTooLarge = 10,          // the answer is over the request's ceiling
};

// The ceiling of an answer held in memory unless the request sets its own: API replies and
// pictures are well under it.
inline constexpr std::uint64_t kDefaultMaxResponseBytes = 8u << 20;

// Redirects a request follows at most (with following on).
inline constexpr int kMaxRedirects = 20;

inline constexpr const char* kNoContentReason = "请求的资源不存在或内容为空";

struct NetError {
  std::string domain;  // kNetErrorDomain, empty when there is no error
  int code = kNetErrorNone;
  std::string description;
  explicit operator bool() const { return code != kNetErrorNone; }
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One part of a multipart body: either in-memory data or file paths. Several files under one
// name are given as paths joined by CRLF; each becomes a part of its own with that name.
struct MultipartPart {
  std::string name;
  std::string fileName;     // "" = no filename attribute
  std::string contentType;  // "" = curl's default
  std::string data;
  std::string filePath;     // used when not empty
};

class HttpRequest : public base::Object {
 public:
  struct Callbacks {
    std::function<void(HttpRequest&)> finished;
    std::function<void(HttpRequest&)> failed;
    // Status line and all headers of the final answer, before any body chunk.
    std::function<void(HttpRequest&)> responseStarted;
    // Body chunks as they arrive (with streaming on, the body is not kept).
    std::function<void(HttpRequest&, std::string_view chunk)> dataReceived;
    // Fractions 0..1, never decreasing, ending at exactly 1.0 when the total is known.
    std::function<void(HttpRequest&, double fraction)> uploadProgress;
    std::function<void(HttpRequest&, double fraction)> downloadProgress;
    // Bytes of body received by this chunk.
    std::function<void(HttpRequest&, std::uint64_t bytes)> bytesReceived;
  };

  explicit HttpRequest(std::string url);
  ~HttpRequest() override;
  static std::shared_ptr<HttpRequest> create(std::string url);

  // ---- configuration (before start) ----
  const std::string& url() const { return url_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  void setMethod(std::string method) { method_ = std::move(method); }
  const std::string& method() const { return method_; }

  // Sets (replaces) a request header. An empty value removes it.
  void setHeader(const std::string& name, const std::string& value);
  std::string header(std::string_view name) const;
  const HttpHeaders& requestHeaders() const { return requestHeaders_; }

  // Form fields: with no parts they are sent url-encoded; with parts, as text parts.
  void addPostValue(std::string key, std::string value);
  void addPart(MultipartPart part);
  void addFile(std::string name, std::string path, std::string contentType,
               std::string fileName = {});
  void addData(std::string name, std::string data, std::string contentType,
               std::string fileName = {});
  // A raw body, used when there are neither form fields nor parts.
  void setBody(std::string body) { body_ = std::move(body); }
  const std::string& body() const { return body_; }
  bool isMultipart() const { return !parts_.empty(); }

  // The caller's own data carried with the request (the engine's job envelope).
  void setUserInfo(base::Value value);
  base::Value userInfo() const;

  // Seconds without a byte moving either way before the request fails (also the connect
  // time-out). A slow transfer that keeps moving is not ended by it.
  void setTimeout(double seconds) { timeout_ = seconds; }
  double timeout() const { return timeout_; }
  // Seconds for the whole request, however busy; 0 (the default) sets no limit.
  void setTotalTimeLimit(double seconds) { totalTimeLimit_ = seconds; }
  double totalTimeLimit() const { return totalTimeLimit_; }

  void setCredentials(std::string user, std::string password);
  bool hasCredentials() const { return !user_.empty(); }

  void setDownloadDestinationPath(std::string path) { destinationPath_ = std::move(path); }
  const std::string& downloadDestinationPath() const { return destinationPath_; }
  void setTemporaryFileDownloadPath(std::string path) { temporaryPath_ = std::move(path); }
  // The temporary path in use ("<destination>.download" unless set).
  std::string temporaryFileDownloadPath() const;
  void setAllowResumeForFileDownloads(bool allow) { allowResume_ = allow; }
  bool allowResumeForFileDownloads() const { return allowResume_; }

  // The answer's ceiling in body bytes (see above); 0 for a file or streamed answer: none.
  void setMaxResponseBytes(std::uint64_t bytes) { maxResponseBytes_ = bytes; }
  std::uint64_t maxResponseBytes() const {
    if (maxResponseBytes_ != kUnsetMaxResponseBytes) return maxResponseBytes_;
    return destinationPath_.empty() && !streamsResponse_ ? kDefaultMaxResponseBytes : 0;
  }
  // Body chunks go only to dataReceived; responseData() stays empty.
  void setStreamsResponse(bool stream) { streamsResponse_ = stream; }
  bool streamsResponse() const { return streamsResponse_; }
  // At most kMaxRedirects are followed; one more fails the request.
  void setFollowRedirects(bool follow) { followRedirects_ = follow; }
  bool followRedirects() const { return followRedirects_; }

  void setCallbacks(Callbacks callbacks);

  // ---- outcome ----
  int responseStatusCode() const;  // 0 when no answer
  HttpHeaders responseHeaders() const;
  std::string responseHeader(std::string_view name) const;  // case-insensitive, "" when absent
  std::string responseData() const;
  // The body read as JSON where it lies (base::Json::parse), without copying it first.
  base::Value responseJson(std::string* error = nullptr) const;
  std::string responseString() const { return responseData(); }
  NetError error() const;
  bool isFinished() const;   // a finished answer (any status)
  bool isFailed() const;
  bool isCancelled() const;
  bool isComplete() const { return isFinished() || isFailed() || isCancelled(); }
  std::uint64_t totalBytesRead() const;     // body bytes of this answer
  std::uint64_t contentLength() const;      // expected body bytes incl. a resumed part, 0 unknown
  std::uint64_t totalBytesSent() const;
  std::uint64_t postLength() const;

  // Stops the request and clears every callback: after cancel() returns, no callback runs.
  // A callback already running on another thread is waited for. Safe from a callback.
  void cancel();
  void clearDelegatesAndCancel() { cancel(); }

  std::string description() const override;

  // ---- used by HttpClient ----
  struct State;
  State& state() { return *state_; }
  const std::vector<std::pair<std::string, std::string>>& postValues() const { return postValues_; }
  const std::vector<MultipartPart>& parts() const { return parts_; }
  const std::string& user() const { return user_; }
  const std::string& password() const { return password_; }

 private:
  static constexpr std::uint64_t kUnsetMaxResponseBytes = ~std::uint64_t{0};
  std::string url_;
  std::string method_ = "GET";
  HttpHeaders requestHeaders_;
  std::vector<std::pair<std::string, std::string>> postValues_;
  std::vector<MultipartPart> parts_;
  std::string body_;
  double timeout_ = 30.0;
  double totalTimeLimit_ = 0;
  std::string user_;
  std::string password_;
  std::string destinationPath_;
  std::string temporaryPath_;
  bool allowResume_ = true;
  bool streamsResponse_ = false;
  bool followRedirects_ = false;
  std::uint64_t maxResponseBytes_ = kUnsetMaxResponseBytes;
  std::unique_ptr<State> state_;
};

}  // namespace net
