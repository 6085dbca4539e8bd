/*
 * Holds what a request is to send and gives guarded access to what comes back. The settings
 * (headers, post values, parts, credentials) are plain members without a lock, so they must not be
 * changed while another thread reads them. Results live in the shared State, where dataMutex
 * guards the answer and user info, and callbackMutex guards the callbacks. The two mutexes are
 * never held together here, so no lock order arises between them. Cancelling is final: it drops
 * the callbacks, and later ones are refused.
 */
#include "Platform/Net/HttpRequest.h"

#include "Platform/Base/StringUtil.h"

#include <cctype>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/HttpRequestState.h"

namespace net {

namespace {

}  // namespace

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)), state_(std::make_unique<State>()) {}

HttpRequest::~HttpRequest() = default;

std::shared_ptr<HttpRequest> HttpRequest::create(std::string url) {
  return base::make<HttpRequest>(std::move(url));
}

// Replaces every entry whose name matches in any letter case, so "Accept" followed by "accept"
// leaves one entry with the later spelling, at the end of the list. An empty value only removes
// the header.
void HttpRequest::setHeader(const std::string& name, const std::string& value) {
  for (auto it = requestHeaders_.begin(); it != requestHeaders_.end();) {
    if (base::equalsIgnoringAsciiCase(it->first, name))
      it = requestHeaders_.erase(it);
    else
      ++it;
  }
  if (!value.empty()) requestHeaders_.emplace_back(name, value);
}

// Returns an empty string when the header is absent; setHeader never stores an empty value, so the
// two cases cannot be confused.
std::string HttpRequest::header(std::string_view name) const {
  for (const auto& [k, v] : requestHeaders_)
    if (base::equalsIgnoringAsciiCase(k, name)) return v;
  return {};
}

void HttpRequest::addPostValue(std::string key, std::string value) {
  postValues_.emplace_back(std::move(key), std::move(value));
}

void HttpRequest::addPart(MultipartPart part) { parts_.push_back(std::move(part)); }

void HttpRequest::addFile(std::string name, std::string path, std::string contentType,
                          std::string fileName) {
  MultipartPart part;
  part.name = std::move(name);
  // Only the path is stored; the file is not opened or checked at this point, so a missing file
  // goes unnoticed here.
  part.filePath = std::move(path);
  part.contentType = std::move(contentType);
  part.fileName = std::move(fileName);
  parts_.push_back(std::move(part));
}

void HttpRequest::addData(std::string name, std::string data, std::string contentType,
                          std::string fileName) {
  MultipartPart part;
  part.name = std::move(name);
  part.data = std::move(data);
  part.contentType = std::move(contentType);
  part.fileName = std::move(fileName);
  parts_.push_back(std::move(part));
}

void HttpRequest::setUserInfo(base::Value value) {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  state_->userInfo = std::move(value);
}

base::Value HttpRequest::userInfo() const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  return state_->userInfo;
}

void HttpRequest::setCredentials(std::string user, std::string password) {
  user_ = std::move(user);
  password_ = std::move(password);
}

// An explicitly set path wins; otherwise it is derived from the destination, so "/a/b.zip" gives
// "/a/b.zip.download". With neither set, the result is empty.
std::string HttpRequest::temporaryFileDownloadPath() const {
  if (!temporaryPath_.empty()) return temporaryPath_;
  return destinationPath_.empty() ? std::string() : destinationPath_ + ".download";
}

void HttpRequest::setCallbacks(Callbacks callbacks) {
  std::lock_guard<std::recursive_mutex> lock(state_->callbackMutex);
  // Checked under the same lock that cancel() takes, so callbacks cannot be installed again after
  // a cancel has cleared them.
  if (state_->cancelled) return;
  state_->callbacks = std::move(callbacks);
  // Breaks the build when Callbacks grows, because a member left out of the condition below would
  // leave anyCallback false for a request that has only that callback.
  static_assert(sizeof(Callbacks) == 7 * sizeof(std::function<void()>),
                "a callback added to Callbacks must be counted here too");
  const Callbacks& c = state_->callbacks;
  state_->anyCallback = c.finished || c.failed || c.responseStarted || c.dataReceived ||
                        c.uploadProgress || c.downloadProgress || c.bytesReceived;
}

int HttpRequest::responseStatusCode() const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  return state_->status;
}

HttpHeaders HttpRequest::responseHeaders() const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  return state_->responseHeaders;
}

// The first match wins when a header is repeated; responseHeaders() gives them all. An empty
// result means either a missing header or an empty value.
std::string HttpRequest::responseHeader(std::string_view name) const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  for (const auto& [k, v] : state_->responseHeaders)
    if (base::equalsIgnoringAsciiCase(k, name)) return v;
  return {};
}

std::string HttpRequest::responseData() const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  return state_->responseData;
}

base::Value HttpRequest::responseJson(std::string* error) const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  // Parses in place under the lock, which saves copying the body but makes other users of
  // dataMutex wait until parsing ends.
  return base::Json::parse(state_->responseData, error);
}

NetError HttpRequest::error() const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  return state_->error;
}

bool HttpRequest::isFinished() const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  return state_->phase == State::Phase::Finished;
}

bool HttpRequest::isFailed() const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  return state_->phase == State::Phase::Failed;
}

bool HttpRequest::isCancelled() const { return state_->cancelled; }

std::uint64_t HttpRequest::totalBytesRead() const { return state_->bytesRead; }

std::uint64_t HttpRequest::contentLength() const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  return state_->contentLength;
}

std::uint64_t HttpRequest::totalBytesSent() const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  return state_->bytesSent;
}

std::uint64_t HttpRequest::postLength() const {
  std::lock_guard<std::mutex> lock(state_->dataMutex);
  return state_->postLength;
}

// Only the first call has an effect; repeated calls return early and do not notify the listener
// again.
void HttpRequest::cancel() {
  std::shared_ptr<State::CancelListener> listener;
  {
    std::lock_guard<std::recursive_mutex> lock(state_->callbackMutex);
    if (state_->cancelled) return;
    state_->cancelled = true;
    state_->callbacks = Callbacks();
    state_->anyCallback = false;
  }
  {
    std::lock_guard<std::mutex> lock(state_->dataMutex);
    // Taking a strong reference keeps the listener alive through the call below; it is null if the
    // listener is already gone.
    listener = state_->onCancel.lock();
  }
  // Called after both locks taken here are released, so the listener can take either mutex itself
  // without a deadlock.
  if (listener) listener->requestCancelled();
}

std::string HttpRequest::description() const {
  return base::format("<HttpRequest: %@ %@>", method_, url_);
}

}  // namespace net
