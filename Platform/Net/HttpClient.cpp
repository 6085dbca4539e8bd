#include "Platform/Net/HttpClient.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/CurlLibrary.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Settings.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/HttpRequestState.h"
#include "Platform/Net/Url.h"

namespace net {

namespace {

using Phase = HttpRequest::State::Phase;

// The loaded library; only for code that runs once a client has it (a handle exists). Once
// loaded it stays, so the table is looked up once: a request makes some thirty calls.
const CurlLibrary& curl() {
  static const CurlLibrary& library = *CurlLibrary::get();
  return library;
}

// For logs: scheme, host and path; never the query or user info.
std::string logName(const HttpRequest& request) {
  auto url = Url::parse(request.url());
  if (!url) return "(invalid URL)";
  std::string port = url->port() >= 0 ? ":" + std::to_string(url->port()) : std::string();
  return url->scheme() + "://" + url->host() + port + url->encodedPath();
}

NetError makeError(int code, std::string description) {
  NetError e;
  e.domain = kNetErrorDomain;
  e.code = code;
  e.description = std::move(description);
  return e;
}

// Hands curl the URL without "user:password@": curl would send that as Basic authorisation,
// which only HTTPS may carry. A URL without user info goes as it is, with no copy made.
void setUrlWithoutUserInfo(CURL* e, const std::string& url) {
  const std::size_t end = Url::userInfoEnd(url);
  if (end == std::string::npos) {
    curl().easy_setopt(e, CURLOPT_URL, url.c_str());
    return;
  }
  const std::string bare = url.substr(0, url.find("://") + 3) + url.substr(end);
  curl().easy_setopt(e, CURLOPT_URL, bare.c_str());  // curl keeps a copy
}

// A transfer that moved no byte either way for `seconds`.
NetError idleError(double seconds) {
  return makeError(kNetErrorTimedOut,
                   base::format("The request timed out: no data for %.0f seconds", seconds));
}

// An answer over the request's ceiling.
NetError tooLargeError(std::uint64_t ceiling) {
  return makeError(kNetErrorTooLarge,
                   base::format("The answer is larger than its limit of %llu bytes",
                                static_cast<unsigned long long>(ceiling)));
}

NetError errorFromCurl(CURLcode code, const char* detail) {
  std::string text = detail && *detail ? detail : curl().easy_strerror(code);
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return makeError(kNetErrorTimedOut, "The request timed out: " + text);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return makeError(kNetErrorTlsFailure, "The secure connection failed: " + text);
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return makeError(kNetErrorInvalidRequest, "The request is invalid: " + text);
    case CURLE_ABORTED_BY_CALLBACK:
      return makeError(kNetErrorCancelled, "The request was cancelled");
    case CURLE_TOO_MANY_REDIRECTS:
      return makeError(kNetErrorConnectionFailure,
                       "The request was redirected too many times: " + text);
    case CURLE_OUT_OF_MEMORY:
      return makeError(kNetErrorInternal, text);
    default:
      return makeError(kNetErrorConnectionFailure, "A connection failure occurred: " + text);
  }
}

// ---- trust store ----------------------------------------------------------------------------
//
// Left to itself, curl parses the whole CA bundle again for every new TLS connection, which
// costs far more than the handshake. Instead the bundle is parsed once per process, and each
// client keeps the parsed certificates (plus those of its extra authority file) in one
// TrustSet that its connections share: CURLOPT_SSL_CTX_FUNCTION gives every new connection a
// store filled from it, which only takes references. Each connection gets a store of its own
// because curl still adjusts the store of the context it set up (flags), and that must not
// touch one that other threads are verifying with. Verification itself is unchanged: curl
// still verifies the peer and the host name; only where the trusted certificates come from
// moves.

// The certificates of a PEM file (CRLs and keys in it are skipped), one reference each.
// Empty when unreadable.
std::vector<X509*> readCertificates(const std::string& path) {
  std::vector<X509*> certs;
  BIO* bio = BIO_new_file(path.c_str(), "r");
  if (!bio) {
    ERR_clear_error();
    return certs;
  }
  STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (!infos) {
    ERR_clear_error();
    return certs;
  }
  for (int i = 0; i < sk_X509_INFO_num(infos); ++i) {
    X509_INFO* info = sk_X509_INFO_value(infos, i);
    if (info->x509 && X509_up_ref(info->x509) == 1) certs.push_back(info->x509);
  }
  sk_X509_INFO_pop_free(infos, X509_INFO_free);
  return certs;
}

struct SystemCertificates {
  std::vector<X509*> certs;
  bool found = false;  // a bundle file was read
};

// The system bundle, parsed on first use and kept for the life of the process.
const SystemCertificates& systemCertificates() {
  static const SystemCertificates* system = [] {
    auto* s = new SystemCertificates();
    const char* paths[] = {"/etc/ssl/certs/ca-certificates.crt",
                           "/etc/pki/tls/certs/ca-bundle.crt"};
    for (const char* p : paths) {
      if (!base::FileUtil::exists(p)) continue;
      s->certs = readCertificates(p);
      s->found = !s->certs.empty();
      if (s->found) break;
    }
    if (!s->found) TLOG_WARN("http: no system CA bundle found; using OpenSSL's default paths");
    return s;
  }();
  return *system;
}

// What one client trusts: the system certificates and those of its extra authority file.
// Immutable once built, so connections on any thread may read it.
struct TrustSet {
  std::vector<X509*> extra;  // one reference each

  explicit TrustSet(const std::string& extraFile) {
    if (extraFile.empty()) return;
    extra = readCertificates(extraFile);
    if (extra.empty()) TLOG_ERROR("http: cannot read the extra CA file %@", extraFile);
  }
  ~TrustSet() {
    for (X509* cert : extra) X509_free(cert);
  }
  TrustSet(const TrustSet&) = delete;
  TrustSet& operator=(const TrustSet&) = delete;

  // A new store for one connection; null when OpenSSL cannot make one.
  X509_STORE* makeStore() const {
    const SystemCertificates& system = systemCertificates();
    X509_STORE* store = X509_STORE_new();
    if (!store) return nullptr;
    if (system.found) {
      for (X509* cert : system.certs) X509_STORE_add_cert(store, cert);
    } else {
      X509_STORE_set_default_paths(store);
    }
    for (X509* cert : extra) X509_STORE_add_cert(store, cert);
    ERR_clear_error();  // a certificate in both files is harmless
    // The flags curl itself puts on the stores it builds, so the outcome of a verification is
    // what it would have been with curl's own loading.
    X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    return store;
  }
};

// Gives a connection's fresh SSL_CTX its trusted certificates.
CURLcode installTrustStore(void* sslCtx, const TrustSet* trust) {
  if (!sslCtx || !trust) return CURLE_SSL_CERTPROBLEM;
  X509_STORE* store = trust->makeStore();
  if (!store) return CURLE_OUT_OF_MEMORY;
  SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(sslCtx), store);  // the context owns it now
  return CURLE_OK;
}

// Whether the opening of the library is held back (see the header), and the clients whose
// network threads wait for its release.
struct LoadGate {
  std::mutex mutex;
  bool held = false;
  std::vector<std::weak_ptr<HttpClient::Impl>> waiting;
};

LoadGate& loadGate() {
  static LoadGate* gate = new LoadGate();  // network threads may ask until the process ends
  return *gate;
}

}  // namespace

struct Transfer;

// What an easy handle keeps for the transfers it runs, made with the handle and freed with it
// (destroyHandle): the options that point here (the callbacks' data, the error buffer, the
// private pointer, the trust callback's data) are set once, and a transfer only says that it is
// the one running. The last values of options that most requests set alike are kept too, so
// that an unchanged one is not set again (each is a call into curl).
struct HandleSlot {
  Transfer* transfer = nullptr;  // the one running on the handle (or that ran last)
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  long connectTimeoutMs = -1;  // -1: never set
  long followsRedirects = -1;
  long noProgress = -1;
  bool headerListSet = false;
  const curl_slist* headerList = nullptr;
};

namespace {

HandleSlot* slotOf(CURL* easy) {
  HandleSlot* slot = nullptr;
  if (curl().easy_getinfo(easy, CURLINFO_PRIVATE, &slot) != CURLE_OK) return nullptr;
  return slot;
}

// Cleans up a handle made by the client, and its slot.
void destroyHandle(CURL* easy) {
  delete slotOf(easy);
  curl().easy_cleanup(easy);
}

}  // namespace

// One run of one request on one easy handle.
struct Transfer {
  // What the callbacks read on every answer comes first, on as few cache lines as may be: a
  // transfer is made when its request starts and read again only when its answer comes, some
  // requests later, by when little of it is still in the cache.
  std::shared_ptr<HttpRequest> request;
  HttpRequest::State* state = nullptr;
  CURL* easy = nullptr;
  // Of the request, read once when it is admitted.
  bool https = false;
  bool urlHasUserInfo = false;
  bool isGet = false;
  bool isHead = false;
  bool followRedirects = false;
  bool streamsResponse = false;
  bool async = false;
  bool isDownload = false;  // to a file
  std::uint64_t maxBytes = 0;  // the request's ceiling, 0 none

  // Answer.
  bool headersDone = false;
  bool fileError = false;
  bool hadUpload = false;
  int status = 0;
  // An asynchronous transfer is watched by the network loop (sweepIdle): `moves` counts the
  // callbacks that saw bytes move (header lines, body chunks, upload progress), and the loop
  // notes when it last saw the count change.
  std::uint32_t moves = 0;
  std::uint32_t movesSeen = 0;
  std::uint64_t received = 0;
  std::uint64_t offset = 0;  // bytes of the entity before this answer's body (206)
  std::uint64_t total = 0;   // expected entity bytes, 0 unknown
  std::uint64_t resumeFrom = 0;
  double lastDown = -1;
  HttpHeaders headerLines;
  std::string body;
  FILE* file = nullptr;

  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  HandleSlot* slot = nullptr;  // the handle's, once prepare() gave the transfer one
  std::shared_ptr<const TrustSet> trust;  // for as long as the handle may connect
  // Taken when the request starts: later changes to the client's trust or session apply to
  // later requests only.
  bool trustChanged = false;
  bool retried = false;  // sent again on a fresh connection (retryOnFreshConnection)
  std::string user;
  std::string password;
  base::PendingWork::Token token;
  std::string tempPath;  // of a download
  double lastUp = -1;
  std::uint64_t ulNow = 0;
  std::uint64_t ulTotal = 0;
  std::optional<NetError> preError;  // the request could not be prepared, or went idle
  // Inactivity time-out: the seconds without a byte moving either way that end the transfer.
  double idleLimit = 30.0;
  std::chrono::steady_clock::time_point moveSeenAt;  // see `moves`
  // A synchronous transfer has no loop around it, so its progress callback watches it:
  // `lastActivity` is on curl's clock of the transfer (microseconds since it started,
  // CURLINFO_TOTAL_TIME_T), which curl reads just before each progress call.
  curl_off_t lastActivity = 0;
  curl_off_t movedDown = 0;
  curl_off_t movedUp = 0;
  // Which options of the request's own (beyond those every request sets) prepare() set on the
  // handle, for clearRequestOptions to put back.
  enum RequestOption : std::uint8_t {
    kFreshConnection = 1, kNoSessionCache = 2, kTotalTimeout = 4, kMethod = 8, kCredentials = 16,
    kResume = 32,
  };
  std::uint8_t requestOptions = 0;
  std::size_t runningAt = 0;  // its place among the client's running transfers
  // Whom the end is told to (the state's `completion`), taken with the outcome under the same
  // lock; `endTaken` once it was.
  std::shared_ptr<HttpRequest::State::EndListener> endListener;
  bool endTaken = false;
  // With dataMutex held: takes the end's listener and lets go of the request's links to the run.
  void takeEndLocked() {
    endListener = state->completion.lock();
    state->completion.reset();
    state->onCancel.reset();
    endTaken = true;
  }

  ~Transfer() {
    if (file) std::fclose(file);
    if (easy) destroyHandle(easy);
    if (headers) curl().slist_free_all(headers);
    if (mime) curl().mime_free(mime);
  }

  // The ceiling of this answer's body: the request's, and for a download's error answer
  // (kept in memory, not written to the file) no more than a reply's.
  std::uint64_t ceiling() const {
    if (!isDownload || (status >= 200 && status < 300)) return maxBytes;
    return maxBytes == 0 ? kDefaultMaxResponseBytes : std::min(maxBytes, kDefaultMaxResponseBytes);
  }

  void reportDownloadProgress() {
    if (total == 0) return;
    double fraction = static_cast<double>(offset + received) / static_cast<double>(total);
    if (fraction > 1.0) fraction = 1.0;
    if (fraction <= lastDown) return;
    lastDown = fraction;
    state->invoke([](auto& c) { return c.downloadProgress; }, *request, fraction);
  }

  void reportUploadProgress(std::uint64_t now, std::uint64_t all) {
    if (all == 0) return;
    hadUpload = true;
    double fraction = static_cast<double>(now) / static_cast<double>(all);
    if (fraction > 1.0) fraction = 1.0;
    if (fraction <= lastUp) return;
    lastUp = fraction;
    state->invoke([](auto& c) { return c.uploadProgress; }, *request, fraction);
  }

  // A server may close a kept-alive connection just as a request goes out on it (its idle
  // limit ends): the request then fails before any byte of the answer, though nothing is
  // wrong. A request that may be repeated (GET, HEAD) is sent once more, on a new connection.
  // libcurl does so itself when the answer's read finds the connection gone; this covers the
  // failures it leaves (the request's own send failing on the dead connection). Writes never
  // go out on a kept-alive connection. True when the handle is ready to be performed again.
  bool retryOnFreshConnection(CURLcode code);

  static size_t onHeader(char* data, size_t size, size_t count, void* self);
  static size_t onWrite(char* data, size_t size, size_t count, void* self);
  static int onProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
                        curl_off_t ulnow);
};

bool Transfer::retryOnFreshConnection(CURLcode code) {
  if (retried || state->cancelled || preError || fileError) return false;
  if (code != CURLE_SEND_ERROR && code != CURLE_RECV_ERROR && code != CURLE_GOT_NOTHING) return false;
  if (!isGet && !isHead) return false;
  const std::string& method = request->method();
  if (status != 0 || !headerLines.empty() || received != 0) return false;  // the answer began
  long connects = -1;
  if (curl().easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects) != CURLE_OK || connects != 0)
    return false;  // a connection of its own failed: that is a real failure
  TLOG_INFO("http: %@ %@ failed on a reused connection (%s); sending it again on a new one",
            method, logName(*request),
            slot->errorBuffer[0] ? slot->errorBuffer : curl().easy_strerror(code));
  retried = true;
  slot->errorBuffer[0] = '\0';
  headersDone = false;
  lastActivity = 0;  // the transfer's clock starts again with it
  movedDown = movedUp = 0;
  ++moves;  // the new attempt is activity: its time-out starts afresh
  curl().easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
  requestOptions |= kFreshConnection;
  return true;
}

namespace {

constexpr std::size_t kUsualHeaderLines = 12;

// The status code of a status line's three digits (what atoi made of them: the leading digits,
// 0 when there are none).
int statusCodeOf(std::string_view digits) {
  int code = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    code = code * 10 + (c - '0');
  }
  return code;
}

// Whether a header's name is `lower` (written in lower case), in any case: every answer's every
// line is looked at so, and only the name's side needs its case folded.
bool isHeaderNamed(std::string_view name, std::string_view lower) {
  if (name.size() != lower.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != lower[i]) return false;
  }
  return true;
}

}  // namespace

size_t Transfer::onHeader(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<HandleSlot*>(self)->transfer;
  const size_t n = size * count;
  std::string_view line(data, n);
  if (t->state->cancelled) return 0;
  ++t->moves;
  // A fixed-length memcmp is a few inline loads; the view's == is a call on every line.
  if (line.size() >= 5 && std::memcmp(line.data(), "HTTP/", 5) == 0) {
    // A new answer (after a 100 Continue or a redirect): start over.
    t->headerLines.clear();
    // Answers carry a handful of lines: room for them at once, rather than growing by doubling.
    t->headerLines.reserve(kUsualHeaderLines);
    t->headersDone = false;
    auto sp = line.find(' ');
    t->status = sp == std::string_view::npos ? 0 : statusCodeOf(line.substr(sp + 1, 3));
    return n;
  }
  std::string_view trimmed = base::trimAsciiSpace(line);
  if (trimmed.empty()) {
    if (t->status < 200) return n;  // interim answer
    if (t->followRedirects && t->status >= 300 && t->status < 400) {
      for (const auto& [k, v] : t->headerLines)
        if (isHeaderNamed(k, "location")) return n;
    }
    t->headersDone = true;
    std::uint64_t length = 0;
    for (const auto& [k, v] : t->headerLines) {
      if (isHeaderNamed(k, "content-length")) length = std::strtoull(v.c_str(), nullptr, 10);
    }
    t->offset = 0;
    if (t->status == 206 && t->isDownload) t->offset = t->resumeFrom;
    t->total = length ? t->offset + length : 0;
    // A declared length over the ceiling ends the answer before its body.
    const std::uint64_t ceiling = t->ceiling();
    if (ceiling != 0 && !t->isHead && length > ceiling - std::min(t->offset, ceiling)) {
      t->preError = tooLargeError(ceiling);
      return 0;
    }
    {
      std::lock_guard<std::mutex> lock(t->state->dataMutex);
      t->state->status = t->status;
      // The answer's lines are the state's from here; a later answer (a redirect) starts over.
      t->state->responseHeaders = std::move(t->headerLines);
      t->headerLines.clear();
      t->state->contentLength = t->total;
    }
    t->state->invoke([](auto& c) { return c.responseStarted; }, *t->request);
    return n;
  }
  auto colon = trimmed.find(':');
  if (colon != std::string_view::npos) {
    // Made in place from the views: no string is made only to be moved.
    t->headerLines.emplace_back(
        std::piecewise_construct,
        std::forward_as_tuple(base::trimAsciiSpace(trimmed.substr(0, colon))),
        std::forward_as_tuple(base::trimAsciiSpace(trimmed.substr(colon + 1))));
  }
  return n;
}

size_t Transfer::onWrite(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<HandleSlot*>(self)->transfer;
  const size_t n = size * count;
  if (t->state->cancelled) return 0;
  if (n == 0) return 0;
  ++t->moves;
  const bool toFile = t->isDownload && t->status >= 200 && t->status < 300;
  // Counted while reading too: a missing or false length holds no more than the ceiling.
  if (const std::uint64_t ceiling = t->ceiling(); ceiling != 0 && (toFile ? t->offset : 0) + t->received + n > ceiling) {
    t->preError = tooLargeError(ceiling);
    return 0;
  }
  if (toFile) {
    if (!t->file) {
      // A server that ignored the Range request sends the whole entity again.
      bool append = t->status == 206 && t->resumeFrom > 0;
      if (!append) t->resumeFrom = 0;
      t->file = std::fopen(t->tempPath.c_str(), append ? "ab" : "wb");
      if (!t->file) {
        TLOG_ERROR("http: cannot open the download file %@", t->tempPath);
        t->fileError = true;
        return 0;
      }
    }
    if (std::fwrite(data, 1, n, t->file) != n) {
      t->fileError = true;
      return 0;
    }
  } else if (!t->streamsResponse) {
    t->body.append(data, n);
  }
  t->received += n;
  t->state->bytesRead.store(t->received, std::memory_order_relaxed);
  std::string_view chunk(data, n);
  t->state->invoke([](auto& c) { return c.dataReceived; }, *t->request, chunk);
  t->state->invoke([](auto& c) { return c.bytesReceived; }, *t->request,
                   static_cast<std::uint64_t>(n));
  t->reportDownloadProgress();
  return t->state->cancelled ? 0 : n;
}

int Transfer::onProgress(void* self, curl_off_t, curl_off_t dlnow, curl_off_t ultotal,
                         curl_off_t ulnow) {
  auto* t = static_cast<HandleSlot*>(self)->transfer;
  if (t->state->cancelled) return 1;
  const bool moved = dlnow != t->movedDown || ulnow != t->movedUp;
  if (moved) {
    t->movedDown = dlnow;
    t->movedUp = ulnow;
    ++t->moves;
  }
  if (!t->async) {
    // curl calls this at least once a second, also while nothing arrives.
    curl_off_t now = 0;
    curl().easy_getinfo(t->easy, CURLINFO_TOTAL_TIME_T, &now);
    if (moved) {
      t->lastActivity = now;
    } else if (static_cast<double>(now - t->lastActivity) / 1e6 > t->idleLimit) {
      t->preError = idleError(t->idleLimit);
      return 1;
    }
  }
  if (ultotal > 0) {
    t->ulNow = static_cast<std::uint64_t>(ulnow);
    t->ulTotal = static_cast<std::uint64_t>(ultotal);
    {
      std::lock_guard<std::mutex> lock(t->state->dataMutex);
      t->state->bytesSent = t->ulNow;
      t->state->postLength = t->ulTotal;
    }
    t->reportUploadProgress(t->ulNow, t->ulTotal);
  }
  return t->state->cancelled ? 1 : 0;
}

namespace {

// The trust callback: the store of the transfer the connection is made for.
CURLcode installTransferTrust(CURL*, void* sslCtx, void* self) {
  const Transfer* t = static_cast<HandleSlot*>(self)->transfer;
  return installTrustStore(sslCtx, t ? t->trust.get() : nullptr);
}

}  // namespace

// -----------------------------------------------------------------------------------------

struct HttpClient::Impl final : std::enable_shared_from_this<HttpClient::Impl>,
                                HttpRequest::State::CancelListener {
  void requestCancelled() override {
    cancelSeen = true;
    wake();
  }

  // Made with the library, once, by the first thread that needs them (the network thread,
  // unless a synchronous request comes first). `ready` publishes them.
  std::once_flag handlesOnce;
  std::atomic<bool> ready{false};
  CURLSH* share = nullptr;
  std::mutex shareLocks[CURL_LOCK_DATA_LAST];
  // The header list of a request that adds no header of its own: only the empty Expect (no
  // "100-continue" wait before a body). Shared by every such transfer, which only read it.
  static constexpr const char* kNoExpect = "Expect:";
  curl_slist* expectOnly = nullptr;

  mutable std::mutex mutex;  // everything below
  std::optional<std::string> extraCaFile;  // nullopt: the setting decides
  std::string trustSource;                 // the extra file `trust` was built from
  // The settings' change count when `trustSource` was last checked against them: the setting
  // is read again only when the settings have changed since.
  std::uint64_t trustSettingsSeen = 0;
  std::shared_ptr<const TrustSet> trust;   // built on first use
  bool trustChanged = false;               // `trust` was replaced during this client's life
  std::string sessionUser;
  std::string sessionPassword;
  CredentialPolicy policy;

  // Network thread.
  CURLM* multi = nullptr;
  // libcurl's event interface: it names the sockets it waits on (onSocket) and its one timer
  // (onTimer); the thread waits in epoll for those sockets and for `wakeFd`, which wake()
  // writes. Only ready sockets are then looked at, where a perform would visit every transfer.
  int epollFd = -1;
  int wakeFd = -1;
  std::optional<std::chrono::steady_clock::time_point> timerDue;
  // What the thread waits on while it has no library: held back, or libcurl is missing.
  std::condition_variable noLibrary;
  bool heldBack = false;  // the thread waits for releaseLibraryLoad()
  std::thread thread;
  bool quit = false;
  std::vector<std::unique_ptr<Transfer>> incoming;
  // Network thread: what the loop took from `incoming` this round. A member, not a local of the
  // loop, so that the two buffers it swaps with `incoming` are always held by the client itself
  // (a leak check at exit that cannot read the thread's stack then still finds them).
  std::vector<std::unique_ptr<Transfer>> added;
  // The transfers in the multi handle, each knowing its place (Transfer::runningAt): taking
  // one out moves the last into its place.
  std::vector<std::unique_ptr<Transfer>> running;
  void addRunning(std::unique_ptr<Transfer> t) {
    t->runningAt = running.size();
    t->movesSeen = t->moves - 1;  // the first sweep notes its start
    running.push_back(std::move(t));
  }
  std::unique_ptr<Transfer> takeRunning(std::size_t at) {
    std::unique_ptr<Transfer> t = std::move(running[at]);
    if (at + 1 != running.size()) {
      running[at] = std::move(running.back());
      running[at]->runningAt = at;
    }
    running.pop_back();
    return t;
  }
  // The running transfer of `easy`, or none.
  std::size_t runningIndexOf(CURL* easy) const {
    const HandleSlot* slot = slotOf(easy);
    const Transfer* t = slot ? slot->transfer : nullptr;
    if (t == nullptr) return kNotRunning;
    const std::size_t at = t->runningAt;
    return at < running.size() && running[at].get() == t ? at : kNotRunning;
  }
  static constexpr std::size_t kNotRunning = static_cast<std::size_t>(-1);
  // While transfers run, the loop looks at them every kIdleSweep (sweepIdle): a transfer that
  // stopped moving is ended between its time-out and its time-out plus two sweeps after its
  // last byte.
  static constexpr std::chrono::milliseconds kIdleSweep{100};
  std::chrono::steady_clock::time_point nextSweep;
  void sweepIdle(std::chrono::steady_clock::time_point now);
  std::atomic<int> active{0};
  // A running request was cancelled since the loop last looked for cancelled ones (set after
  // the request's own mark, so a look that follows it finds the request).
  std::atomic<bool> cancelSeen{false};
  // The network thread's id once it runs, and whether it woke itself: a request started from
  // one of its own callbacks (a queue starting its next) is taken up before the thread waits
  // again, without a write to `wakeFd` and a read back.
  std::atomic<std::thread::id> loopThread{};
  bool wokeItself = false;
  // Easy handles of ended transfers, reset to curl's defaults, for the next ones: making one
  // costs an allocation of several kilobytes and its defaults every time. Network thread.
  std::vector<std::pair<CURL*, HandleSlot*>> spareHandles;
  static constexpr std::size_t kSpareHandles = 16;

  // Loads libcurl if no client has yet and makes this client's handles; false when the
  // library is missing.
  bool library() {
    std::call_once(handlesOnce, [this] {
      const CurlLibrary* lib = CurlLibrary::get();
      if (!lib) return;
      share = lib->share_init();
      lib->share_setopt(share, CURLSHOPT_LOCKFUNC, &Impl::lockShare);
      lib->share_setopt(share, CURLSHOPT_UNLOCKFUNC, &Impl::unlockShare);
      lib->share_setopt(share, CURLSHOPT_USERDATA, this);
      lib->share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
      lib->share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
      lib->share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
      expectOnly = lib->slist_append(nullptr, kNoExpect);
      multi = lib->multi_init();
      epollFd = ::epoll_create1(EPOLL_CLOEXEC);
      wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
      epoll_event wakeEvent{};
      wakeEvent.events = EPOLLIN;
      wakeEvent.data.fd = wakeFd;
      if (multi && (epollFd < 0 || wakeFd < 0 || ::epoll_ctl(epollFd, EPOLL_CTL_ADD, wakeFd, &wakeEvent) != 0)) {
        TLOG_ERROR("http: no event set for the network thread: %@", std::string(std::strerror(errno)));
        lib->multi_cleanup(multi);
        multi = nullptr;  // every transfer then fails to be added, and says so
      }
      if (multi) {
        lib->multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
        lib->multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
        lib->multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
        lib->multi_setopt(multi, CURLMOPT_TIMERDATA, this);
      }
      ready = true;
    });
    return ready;
  }

  static int onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    const int set = static_cast<Impl*>(self)->epollFd;
    if (what == CURL_POLL_REMOVE) {
      ::epoll_ctl(set, EPOLL_CTL_DEL, socket, nullptr);
      return 0;
    }
    epoll_event event{};
    event.data.fd = socket;
    event.events = ((what & CURL_POLL_IN) ? EPOLLIN : 0u) | ((what & CURL_POLL_OUT) ? EPOLLOUT : 0u);
    if (::epoll_ctl(set, EPOLL_CTL_MOD, socket, &event) != 0 && errno == ENOENT)
      ::epoll_ctl(set, EPOLL_CTL_ADD, socket, &event);
    return 0;
  }
  static int onTimer(CURLM*, long ms, void* self) {
    auto& due = static_cast<Impl*>(self)->timerDue;
    if (ms < 0)
      due.reset();
    else
      due = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    return 0;
  }

  // Wakes the network thread. Before the handles exist it waits on `noLibrary`, for a change
  // of `incoming`, `quit`, `heldBack` or a request's cancellation.
  void wake() {
    if (ready) {
      if (loopThread.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
        wokeItself = true;
      } else if (wakeFd >= 0) {
        const std::uint64_t one = 1;
        (void)!::write(wakeFd, &one, sizeof one);
      }
    } else {
      // Taking `mutex` orders this after the thread's last look at what it waits for, so a
      // change made without it (a cancellation) is not lost either.
      { std::lock_guard<std::mutex> lock(mutex); }
      noLibrary.notify_all();
    }
  }

  // Held back: the transfers that end without the library leave `incoming` for `out`; the
  // others keep their order. Called with `mutex` held.
  static bool endsWithoutLibrary(const std::unique_ptr<Transfer>& t) {
    return t->preError || t->state->cancelled;
  }
  void takeThoseThatEndWithoutLibrary(std::vector<std::unique_ptr<Transfer>>& out) {
    std::vector<std::unique_ptr<Transfer>> kept;
    for (auto& t : incoming) (endsWithoutLibrary(t) ? out : kept).push_back(std::move(t));
    incoming.swap(kept);
  }
  bool anyEndsWithoutLibrary() const {
    return std::any_of(incoming.begin(), incoming.end(), endsWithoutLibrary);
  }

  ~Impl() {
    if (!ready) return;
    for (const auto& spare : spareHandles) destroyHandle(spare.first);  // they name the share
    if (multi) curl().multi_cleanup(multi);  // may still name sockets to remove from the set
    if (share) curl().share_cleanup(share);
    if (expectOnly) curl().slist_free_all(expectOnly);  // no handle names it any more
    if (wakeFd >= 0) ::close(wakeFd);
    if (epollFd >= 0) ::close(epollFd);
  }

  static void lockShare(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    static_cast<Impl*>(self)->shareLocks[data].lock();
  }
  static void unlockShare(CURL*, curl_lock_data data, void* self) {
    static_cast<Impl*>(self)->shareLocks[data].unlock();
  }

  // What the client trusts now (the extra authority file may come from the settings);
  // `*changed` tells whether that changed during the client's life. `mutex` is held.
  std::shared_ptr<const TrustSet> currentTrustLocked(bool* changed);
  // On the caller's thread: what the request is sent with, the URL's fault, if any, as the
  // transfer's preError; then, with `mutex` held, what it takes of the client as the client
  // stands now (its trust, the session's credentials).
  std::unique_ptr<Transfer> admit(const std::shared_ptr<HttpRequest>& request);
  void takeClientStateLocked(Transfer& t);
  // The easy handle for an admitted transfer; on the thread that runs it.
  void prepare(Transfer& t, NetError* error);
  // Returns the handle's slot, made here.
  HandleSlot* setCommonOptions(CURL* e) const;
  void clearRequestOptions(CURL* e, std::uint8_t set) const;
  void complete(std::unique_ptr<Transfer> t, CURLcode code);
  void fail(Transfer& t, NetError error);
  void finishRequest(Transfer& t);
  void runLoop();
  void ensureThread();
};

std::shared_ptr<const TrustSet> HttpClient::Impl::currentTrustLocked(bool* changed) {
  const std::uint64_t settingsNow = base::Settings::changes();
  if (trust && !extraCaFile && settingsNow == trustSettingsSeen) {
    *changed = trustChanged;
    return trust;
  }
  trustSettingsSeen = settingsNow;
  std::string extra = extraCaFile ? *extraCaFile : base::Settings::getString("extra_ca_file");
  if (!trust || extra != trustSource) {
    if (trust) trustChanged = true;  // connections in progress keep the set they started with
    trust = std::make_shared<const TrustSet>(extra);
    trustSource = extra;
  }
  *changed = trustChanged;
  return trust;
}

std::unique_ptr<Transfer> HttpClient::Impl::admit(const std::shared_ptr<HttpRequest>& request) {
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->state = &request->state();
  // A look at the URL's pieces makes no copy of them; the policy, if asked, gets a parsed URL.
  Url::Parts url;
  if (!Url::scan(request->url(), url) || !url.isHttp()) {
    t->preError = makeError(kNetErrorInvalidRequest, "The URL is not a valid http(s) URL");
    return t;
  }
  t->https = url.isHttps();
  t->urlHasUserInfo = url.hasUserInfo;
  // A fixed-length memcmp is a few inline loads, where the strings' compare is a call.
  const std::string& method = request->method();
  t->isGet = method.size() == 3 && std::memcmp(method.data(), "GET", 3) == 0;
  t->isHead = method.size() == 4 && std::memcmp(method.data(), "HEAD", 4) == 0;
  t->followRedirects = request->followRedirects();
  t->streamsResponse = request->streamsResponse();
  t->maxBytes = request->maxResponseBytes();
  if (!request->user().empty()) {
    t->user = request->user();
    t->password = request->password();
  }
  return t;
}

void HttpClient::Impl::takeClientStateLocked(Transfer& t) {
  if (t.preError) return;  // it goes nowhere
  // Plain HTTP gets the trust as well: a redirect may lead to HTTPS.
  t.trust = currentTrustLocked(&t.trustChanged);
  if (t.user.empty() && !sessionUser.empty() && policy) {
    const std::optional<Url> parsed = Url::parse(t.request->url());  // valid: admit() scanned it
    if (parsed && policy(*parsed)) {
      t.user = sessionUser;
      t.password = sessionPassword;
    }
  }
}

void HttpClient::Impl::prepare(Transfer& transfer, NetError* error) {
  if (!library()) {
    *error = makeError(kNetErrorInternal, CurlLibrary::loadError());
    return;
  }
  Transfer* t = &transfer;
  const auto& request = t->request;
  HandleSlot* slot = nullptr;
  if (t->async && !spareHandles.empty()) {
    // It keeps the options every request sets alike.
    std::tie(t->easy, slot) = spareHandles.back();
    spareHandles.pop_back();
  } else {
    t->easy = curl().easy_init();
    if (t->easy) slot = setCommonOptions(t->easy);
  }
  if (!t->easy) {
    *error = makeError(kNetErrorInternal, "curl_easy_init failed");
    return;
  }
  CURL* e = t->easy;
  t->slot = slot;
  slot->transfer = t;
  slot->errorBuffer[0] = '\0';
  if (t->urlHasUserInfo && !t->https) {
    setUrlWithoutUserInfo(e, request->url());
  } else {
    curl().easy_setopt(e, CURLOPT_URL, request->url().c_str());
  }
  // A write goes out on a new connection: a kept-alive one may be closed by the server just
  // as the request goes out, and a write that failed so cannot be told from one the server
  // took, so it must not be sent again here (the outbox decides about writes) nor fail
  // falsely. Reads that meet that race are sent again (retryOnFreshConnection).
  const std::string_view method = request->method();
  if (!t->isGet && !t->isHead) {
    curl().easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    t->requestOptions |= Transfer::kFreshConnection;
  }
  if (t->trustChanged) {
    // To curl every store looks the same, so a kept-alive connection or a resumable TLS
    // session made under the earlier trust would be taken up again without a new
    // verification. Once trust has changed, every request verifies afresh.
    curl().easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl().easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    t->requestOptions |= Transfer::kFreshConnection | Transfer::kNoSessionCache;
  }

  // Inactivity time-out: no connection within it, or no byte either way for it (onProgress).
  // A slow but moving transfer goes on; only the optional total limit ends it.
  double timeout = request->timeout() > 0 ? request->timeout() : 30.0;
  t->idleLimit = timeout;
  const long connectTimeoutMs = static_cast<long>(timeout * 1000);
  if (slot->connectTimeoutMs != connectTimeoutMs) {
    curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    slot->connectTimeoutMs = connectTimeoutMs;
  }
  if (request->totalTimeLimit() > 0) {
    curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request->totalTimeLimit() * 1000));
    t->requestOptions |= Transfer::kTotalTimeout;
  }
  const long follows = request->followRedirects() ? 1L : 0L;
  if (slot->followsRedirects != follows) {
    curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, follows);
    slot->followsRedirects = follows;
  }

  // Body.
  bool multipart = request->isMultipart();
  bool sendsBody = false;
  // Every branch but a bare GET's sets options of the method (put back after the request).
  t->requestOptions |= Transfer::kMethod;
  if (t->isHead) {
    curl().easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (multipart) {
    sendsBody = true;
    t->mime = curl().mime_init(e);
    for (const auto& [k, v] : request->postValues()) {
      curl_mimepart* part = curl().mime_addpart(t->mime);
      curl().mime_name(part, k.c_str());
      curl().mime_data(part, v.data(), v.size());
    }
    for (const auto& p : request->parts()) {
      std::vector<std::string> paths;
      if (!p.filePath.empty()) {
        size_t i = 0;
        while (i <= p.filePath.size()) {
          size_t j = p.filePath.find("\r\n", i);
          if (j == std::string::npos) j = p.filePath.size();
          if (j > i) paths.push_back(p.filePath.substr(i, j - i));
          i = j + 2;
        }
      }
      auto addOne = [&](const std::string* path) -> bool {
        curl_mimepart* part = curl().mime_addpart(t->mime);
        curl().mime_name(part, p.name.c_str());
        if (path) {
          if (curl().mime_filedata(part, path->c_str()) != CURLE_OK) return false;
        } else {
          curl().mime_data(part, p.data.data(), p.data.size());
        }
        // Our wire form: a filename only when the caller gave one.
        curl().mime_filename(part, p.fileName.empty() ? nullptr : p.fileName.c_str());
        if (!p.contentType.empty()) curl().mime_type(part, p.contentType.c_str());
        return true;
      };
      if (paths.empty()) {
        addOne(nullptr);
      } else {
        for (const auto& path : paths) {
          if (!base::FileUtil::exists(path) || !addOne(&path)) {
            *error = makeError(kNetErrorFile, "A file to upload cannot be read");
            TLOG_ERROR("http: cannot read upload file %@", path);
            return;
          }
        }
      }
    }
    curl().easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
    if (method != "POST") curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, request->method().c_str());
  } else if (!request->postValues().empty()) {
    sendsBody = true;
    std::string form;
    for (const auto& [k, v] : request->postValues()) {
      if (!form.empty()) form += '&';
      form += Url::formEncode(k) + "=" + Url::formEncode(v);
    }
    curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
    curl().easy_setopt(e, CURLOPT_COPYPOSTFIELDS, form.c_str());
    if (method != "POST") curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, request->method().c_str());
    if (request->header("Content-Type").empty())
      t->headers = curl().slist_append(
          t->headers, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
  } else if (!request->body().empty() || (!t->isGet && (method == "POST" || method == "PUT"))) {
    sendsBody = true;
    const std::string& body = request->body();
    curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl().easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
    if (method != "POST") curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, request->method().c_str());
  } else if (!t->isGet) {
    curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, request->method().c_str());
  } else {
    t->requestOptions &= ~Transfer::kMethod;  // a bare GET: nothing of the method was set
  }

  // Headers. With parts, the client's own multipart Content-Type (with its boundary) wins.
  for (const auto& [k, v] : request->requestHeaders()) {
    if (multipart && base::equalsIgnoringAsciiCase(k, "Content-Type")) continue;
    t->headers = curl().slist_append(t->headers, (k + ": " + v).c_str());
  }
  // "Expect:" keeps curl from holding a body back for a "100 Continue"; a request without a
  // body and without headers of its own sends no list at all.
  const curl_slist* list = nullptr;
  if (t->headers || (sendsBody && !expectOnly)) {
    t->headers = curl().slist_append(t->headers, kNoExpect);
    list = t->headers;
  } else if (sendsBody) {
    list = expectOnly;
  }
  if (!slot->headerListSet || slot->headerList != list) {
    curl().easy_setopt(e, CURLOPT_HTTPHEADER, list);
    slot->headerList = list;
    slot->headerListSet = true;
  }

  // curl's progress calls (a dozen for a small GET) report an upload and watch a synchronous
  // request; the network loop watches an asynchronous one, so one with no body to send does
  // without them.
  const long noProgress = t->async && !sendsBody ? 1L : 0L;
  if (slot->noProgress != noProgress) {
    curl().easy_setopt(e, CURLOPT_NOPROGRESS, noProgress);
    slot->noProgress = noProgress;
  }

  // Credentials: Basic only, sent with the first attempt, only over HTTPS.
  const std::string& user = t->user;
  const std::string& password = t->password;
  if (!user.empty()) {
    if (t->https) {
      curl().easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
      t->requestOptions |= Transfer::kCredentials;
      curl().easy_setopt(e, CURLOPT_USERNAME, user.c_str());
      curl().easy_setopt(e, CURLOPT_PASSWORD, password.c_str());
    } else {
      TLOG_WARN("http: credentials are not sent over plain HTTP to %@", logName(*request));
    }
  }

  // Download file.
  if (!request->downloadDestinationPath().empty() && !t->isHead) {
    t->isDownload = true;
    t->tempPath = request->temporaryFileDownloadPath();
    auto size = base::FileUtil::fileSize(t->tempPath);
    if (request->allowResumeForFileDownloads() && size && *size > 0) {
      t->resumeFrom = *size;
      curl().easy_setopt(e, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(*size));
      t->requestOptions |= Transfer::kResume;
    } else {
      base::FileUtil::removeItem(t->tempPath);
    }
  }

}

// What every request's handle is set to alike: set when the handle is made and kept while it
// is reused for the next request (clearRequestOptions puts back the rest).
HandleSlot* HttpClient::Impl::setCommonOptions(CURL* e) const {
  auto* slot = new HandleSlot;  // freed with the handle (destroyHandle)
  curl().easy_setopt(e, CURLOPT_PRIVATE, slot);
  curl().easy_setopt(e, CURLOPT_ERRORBUFFER, slot->errorBuffer);
  curl().easy_setopt(e, CURLOPT_HEADERDATA, slot);
  curl().easy_setopt(e, CURLOPT_WRITEDATA, slot);
  curl().easy_setopt(e, CURLOPT_XFERINFODATA, slot);
  curl().easy_setopt(e, CURLOPT_SSL_CTX_DATA, slot);
  curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl().easy_setopt(e, CURLOPT_SHARE, share);
  curl().easy_setopt(e, CURLOPT_COOKIEFILE, "");  // cookie engine on, in memory
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // curl loads nothing itself, and keeps no store of its own between connections (its cache
  // would hand one connection's store to the next, whatever the trust is by then).
  curl().easy_setopt(e, CURLOPT_CAINFO, static_cast<char*>(nullptr));
  curl().easy_setopt(e, CURLOPT_CAPATH, static_cast<char*>(nullptr));
  curl().easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
  curl().easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &installTransferTrust);
  curl().easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  // Only the web: a server's redirect must not make curl fetch an ftp:// or file:// URL.
  curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
  curl().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
  curl().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  slot->noProgress = 0;
  return slot;
}

// Puts back curl's defaults for the options of its own the ended request set (prepare() and a
// retry set the rest for every request anew), so that the handle's next request starts from the
// common options alone, as from a new handle. What pointed into the ended transfer (its buffers,
// headers, form) is never read before the next request points it elsewhere; the form is let go
// here all the same, as it is freed with the transfer.
void HttpClient::Impl::clearRequestOptions(CURL* e, std::uint8_t set) const {
  if (set & Transfer::kFreshConnection) curl().easy_setopt(e, CURLOPT_FRESH_CONNECT, 0L);
  if (set & Transfer::kNoSessionCache) curl().easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 1L);
  if (set & Transfer::kTotalTimeout) curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, 0L);
  if (set & Transfer::kMethod) {
    // No body-less HEAD, no form, no posted fields, no custom verb; GET again.
    curl().easy_setopt(e, CURLOPT_NOBODY, 0L);
    curl().easy_setopt(e, CURLOPT_MIMEPOST, static_cast<curl_mime*>(nullptr));
    curl().easy_setopt(e, CURLOPT_POSTFIELDS, static_cast<char*>(nullptr));
    curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
    curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
    curl().easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  if (set & Transfer::kCredentials) {
    curl().easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl().easy_setopt(e, CURLOPT_USERNAME, static_cast<char*>(nullptr));
    curl().easy_setopt(e, CURLOPT_PASSWORD, static_cast<char*>(nullptr));
  }
  if (set & Transfer::kResume)
    curl().easy_setopt(e, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(0));
}

void HttpClient::Impl::fail(Transfer& t, NetError error) {
  TLOG_DEBUG("http: %@ %@ failed: %@", t.request->method(), logName(*t.request),
             error.description);
  {
    std::lock_guard<std::mutex> lock(t.state->dataMutex);
    t.state->phase = Phase::Failed;
    t.state->error = std::move(error);
    if (!t.body.empty()) t.state->responseData = std::move(t.body);
    t.takeEndLocked();
  }
  t.state->invoke([](auto& c) { return c.failed; }, *t.request);
}

void HttpClient::Impl::finishRequest(Transfer& t) {
  {
    std::lock_guard<std::mutex> lock(t.state->dataMutex);
    t.state->phase = Phase::Finished;
    // Room behind the body, so that a JSON reply is parsed where it lies (grown as it arrived,
    // the body nearly always has it already).
    t.body.reserve(t.body.size() + base::Json::kRoomToParseInPlace);
    t.state->responseData = std::move(t.body);
    t.takeEndLocked();
  }
  t.state->invoke([](auto& c) { return c.finished; }, *t.request);
}

void HttpClient::Impl::complete(std::unique_ptr<Transfer> owned, CURLcode code) {
  Transfer& t = *owned;
  if (t.file) {
    if (std::fclose(t.file) != 0) t.fileError = true;
    t.file = nullptr;
  }
  // The end is told after the callbacks; the outcome's lock took the listener.
  auto runCompletion = [&] {
    if (!t.endTaken) {
      std::lock_guard<std::mutex> lock(t.state->dataMutex);
      t.takeEndLocked();
    }
    if (t.endListener) t.endListener->requestEnded(*t.request);
  };
  const bool async = t.async;
  if (t.state->cancelled) {
    std::lock_guard<std::mutex> lock(t.state->dataMutex);
    t.state->phase = Phase::Cancelled;
    t.state->error = makeError(kNetErrorCancelled, "The request was cancelled");
    t.takeEndLocked();
  } else if (t.preError) {
    // A part file of an answer over its ceiling is no part of the file: the next try starts afresh.
    if (t.isDownload && t.preError->code == kNetErrorTooLarge) base::FileUtil::removeItem(t.tempPath);
    fail(t, *t.preError);
  } else if (t.fileError) {
    fail(t, makeError(kNetErrorFile, "The download file could not be written"));
  } else if (code != CURLE_OK) {
    fail(t, errorFromCurl(code, t.slot ? t.slot->errorBuffer : nullptr));
  } else {
    long status = 0;
    curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.status = static_cast<int>(status);
    // Usually published already, at the end of the answer's header (this thread alone writes
    // them while the request runs, so it may read them without the lock).
    if (t.state->status != t.status || !t.headersDone) {
      std::lock_guard<std::mutex> lock(t.state->dataMutex);
      t.state->status = t.status;
      if (!t.headersDone) t.state->responseHeaders = t.headerLines;
    }
    if (t.hadUpload) t.reportUploadProgress(1, 1);
    // A part file that already holds the whole file (a download that ended just as it was
    // given up) is resumed at its end, which the server refuses as a range past the end: 416
    // with "bytes */<length>". When that length is the part's, the file is complete.
    if (t.isDownload && t.status == 416 && t.resumeFrom > 0 &&
        t.request->responseHeader("Content-Range") == "bytes */" + std::to_string(t.resumeFrom)) {
      t.status = 200;
      std::lock_guard<std::mutex> lock(t.state->dataMutex);
      t.state->status = t.status;
    }
    const bool success = t.status >= 200 && t.status < 300;
    if (t.isDownload && success) {
      auto size = base::FileUtil::fileSize(t.tempPath);
      if (!size || *size == 0) {
        base::FileUtil::removeItem(t.tempPath);
        fail(t, makeError(kNetErrorNoContent, kNoContentReason));
      } else {
        const std::string& dest = t.request->downloadDestinationPath();
        base::FileUtil::removeItem(dest);
        if (std::rename(t.tempPath.c_str(), dest.c_str()) != 0 &&
            !base::FileUtil::moveItem(t.tempPath, dest)) {
          fail(t, makeError(kNetErrorFile, "The downloaded file could not be moved into place"));
        } else {
          if (t.total == 0) t.total = *size, t.offset = *size - t.received;
          t.reportDownloadProgress();
          finishRequest(t);
        }
      }
    } else {
      if (t.isDownload && t.status == 416) base::FileUtil::removeItem(t.tempPath);
      if (success && !t.isHead && t.received == 0) {
        fail(t, makeError(kNetErrorNoContent, kNoContentReason));
      } else {
        t.reportDownloadProgress();
        TLOG_DEBUG("http: %@ %@ -> %d", t.request->method(), logName(*t.request), t.status);
        finishRequest(t);
      }
    }
  }
  runCompletion();
  // Out of the multi handle by now, whichever way the transfer ended.
  if (async && t.easy && t.slot && spareHandles.size() < kSpareHandles) {
    clearRequestOptions(t.easy, t.requestOptions);
    spareHandles.emplace_back(t.easy, t.slot);
    t.easy = nullptr;
  }
  if (async) --active;
}

void HttpClient::Impl::sweepIdle(std::chrono::steady_clock::time_point now) {
  for (std::size_t i = 0; i < running.size();) {
    Transfer& t = *running[i];
    if (t.moves != t.movesSeen) {
      t.movesSeen = t.moves;
      t.moveSeenAt = now;
    } else if (std::chrono::duration<double>(now - t.moveSeenAt).count() > t.idleLimit) {
      t.preError = idleError(t.idleLimit);
      curl().multi_remove_handle(multi, t.easy);
      complete(takeRunning(i), CURLE_OPERATION_TIMEDOUT);  // the last one moved to i
      continue;
    }
    ++i;
  }
}

void HttpClient::Impl::ensureThread() {
  // Called with `mutex` held.
  if (thread.joinable()) return;
  auto self = shared_from_this();
  thread = std::thread([self] { self->runLoop(); });
}

void HttpClient::Impl::runLoop() {
  loopThread = std::this_thread::get_id();
  // The first thing the thread does, unless the opening is held back: libcurl is loaded here,
  // not on the thread that made the client.
  {
    std::lock_guard<std::mutex> lock(mutex);
    LoadGate& gate = loadGate();
    std::lock_guard<std::mutex> gateLock(gate.mutex);
    heldBack = gate.held;
    if (heldBack) gate.waiting.push_back(weak_from_this());
  }
  bool tried = false;  // library() has run
  bool loaded = false;
  epoll_event found[64];
  int foundCount = 0;  // what the last wait found
  for (;;) {
    if (!tried) {
      std::unique_lock<std::mutex> lock(mutex);
      if (!heldBack) {
        lock.unlock();
        loaded = library();
        tried = true;
      }
    }
    // `added` keeps its room from one round to the next, and hands it to `incoming` in the swap.
    added.clear();
    {
      std::unique_lock<std::mutex> lock(mutex);
      if (!loaded) {
        noLibrary.wait(lock, [&] {
          if (quit) return true;
          if (!tried) return !heldBack || anyEndsWithoutLibrary();
          return !incoming.empty();
        });
      }
      if (quit) break;
      if (tried) {
        added.swap(incoming);
      } else if (heldBack) {
        takeThoseThatEndWithoutLibrary(added);
      } else {
        continue;  // released: the library first, then what waited for it, in order
      }
    }
    for (auto& t : added) {
      if (!t->state->cancelled && !t->preError) {
        NetError error;
        prepare(*t, &error);
        if (error) t->preError = error;
      }
      if (t->state->cancelled || t->preError) {
        complete(std::move(t), CURLE_ABORTED_BY_CALLBACK);
        continue;
      }
      CURL* easy = t->easy;
      if (curl().multi_add_handle(multi, easy) != CURLM_OK) {
        t->preError = makeError(kNetErrorInternal, "curl_multi_add_handle failed");
        complete(std::move(t), CURLE_OK);
        continue;
      }
      addRunning(std::move(t));
    }
    // Cancelled transfers leave at once, without waiting for curl's next callback.
    if (cancelSeen.exchange(false)) {
      for (std::size_t i = 0; i < running.size();) {
        if (running[i]->state->cancelled) {
          curl().multi_remove_handle(multi, running[i]->easy);
          complete(takeRunning(i), CURLE_ABORTED_BY_CALLBACK);  // the last one moved to i
        } else {
          ++i;
        }
      }
    }
    if (!loaded) continue;
    int stillRunning = 0;
    std::chrono::steady_clock::time_point now;
    if (multi) {
      for (int i = 0; i < foundCount; ++i) {
        const int fd = found[i].data.fd;
        if (fd == wakeFd) {
          std::uint64_t count;
          (void)!::read(wakeFd, &count, sizeof count);
          continue;
        }
        const std::uint32_t e = found[i].events;
        const int flags = ((e & EPOLLIN) ? CURL_CSELECT_IN : 0) | ((e & EPOLLOUT) ? CURL_CSELECT_OUT : 0) |
                          ((e & (EPOLLERR | EPOLLHUP)) ? CURL_CSELECT_ERR : 0);
        curl().multi_socket_action(multi, fd, flags, &stillRunning);
      }
      // Read after the sockets' actions, which may have set a timer that is due at once.
      now = std::chrono::steady_clock::now();
      if (timerDue && *timerDue <= now) {
        timerDue.reset();
        curl().multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &stillRunning);
      }
    }
    foundCount = 0;
    int left = 0;
    while (CURLMsg* msg = curl().multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      CURLcode result = msg->data.result;
      curl().multi_remove_handle(multi, easy);
      const std::size_t at = runningIndexOf(easy);
      if (at == kNotRunning) continue;
      if (result != CURLE_OK && running[at]->retryOnFreshConnection(result) &&
          curl().multi_add_handle(multi, easy) == CURLM_OK) {
        continue;
      }
      complete(takeRunning(at), result);
    }
    if (!running.empty() && now >= nextSweep) {
      sweepIdle(now);
      nextSweep = now + kIdleSweep;
    }
    // Until a socket is ready, curl's timer or the next sweep is due or wake() writes; a second
    // at most.
    int waitMs = 1000;
    if (timerDue || !running.empty()) {
      const auto later = std::chrono::steady_clock::now();
      if (timerDue) {
        const auto due = std::chrono::ceil<std::chrono::milliseconds>(*timerDue - later);
        waitMs = static_cast<int>(std::clamp<long long>(due.count(), 0, waitMs));
      }
      if (!running.empty()) {
        const auto due = std::chrono::ceil<std::chrono::milliseconds>(nextSweep - later);
        waitMs = static_cast<int>(std::clamp<long long>(due.count(), 0, waitMs));
      }
    }
    if (wokeItself) {
      wokeItself = false;
      waitMs = 0;
    }
    if (epollFd >= 0) {
      foundCount = ::epoll_wait(epollFd, found, 64, waitMs);
      if (foundCount < 0) foundCount = 0;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    }
  }
  // Shutting down: what still runs ends without callbacks.
  for (auto& t : running) {
    curl().multi_remove_handle(multi, t->easy);
    t->state->cancelled = true;
    complete(std::move(t), CURLE_ABORTED_BY_CALLBACK);
  }
  running.clear();
  std::vector<std::unique_ptr<Transfer>> leftover;
  {
    std::lock_guard<std::mutex> lock(mutex);
    leftover.swap(incoming);
  }
  for (auto& t : leftover) {
    t->state->cancelled = true;
    complete(std::move(t), CURLE_ABORTED_BY_CALLBACK);
  }
}

// -----------------------------------------------------------------------------------------

HttpClient::HttpClient() : impl_(std::make_shared<Impl>()) {}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->quit = true;
  }
  impl_->wake();
  if (impl_->thread.joinable()) {
    if (impl_->thread.get_id() == std::this_thread::get_id())
      impl_->thread.detach();  // destroyed from its own callback: the thread ends by itself
    else
      impl_->thread.join();
  }
}

HttpClient& HttpClient::shared() {
  static HttpClient* client = new HttpClient();  // lives for the whole process
  return *client;
}

void HttpClient::start(const std::shared_ptr<HttpRequest>& request) {
  if (!request) return;
  auto& state = request->state();
  {
    std::lock_guard<std::mutex> lock(state.dataMutex);
    if (state.phase == Phase::Running) {
      TLOG_WARN("http: request already running: %@", logName(*request));
      return;
    }
    state.phase = Phase::Running;
    state.onCancel = impl_;
  }
  // The handle is made on the network thread (which loads libcurl first). A request that
  // cannot be sent fails there like any other outcome.
  auto t = impl_->admit(request);
  t->async = true;
  ++impl_->active;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->takeClientStateLocked(*t);
    impl_->incoming.push_back(std::move(t));
    impl_->ensureThread();
  }
  impl_->wake();
}

void HttpClient::startSynchronous(const std::shared_ptr<HttpRequest>& request) {
  if (!request) return;
  auto& state = request->state();
  {
    std::lock_guard<std::mutex> lock(state.dataMutex);
    if (state.phase == Phase::Running) {
      TLOG_WARN("http: request already running: %@", logName(*request));
      return;
    }
    state.phase = Phase::Running;
  }
  auto t = impl_->admit(request);
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->takeClientStateLocked(*t);
  }
  NetError error;
  if (!t->preError) impl_->prepare(*t, &error);
  if (error) t->preError = error;
  if (t->preError) {
    impl_->complete(std::move(t), CURLE_OK);
    return;
  }
  CURLcode code = state.cancelled ? CURLE_ABORTED_BY_CALLBACK : curl().easy_perform(t->easy);
  impl_->complete(std::move(t), code);
}

void HttpClient::setExtraCaFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->extraCaFile = path;  // the store is rebuilt for the next request
}

std::string HttpClient::extraCaFile() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->extraCaFile ? *impl_->extraCaFile : base::Settings::getString("extra_ca_file");
}

void HttpClient::setSessionCredentials(const std::string& user, const std::string& password) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->sessionUser = user;
  impl_->sessionPassword = password;
}

void HttpClient::setCredentialPolicy(CredentialPolicy policy) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->policy = std::move(policy);
}

void HttpClient::clearSession() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->sessionUser.clear();
    impl_->sessionPassword.clear();
  }
  // Cookies live in the share handle: an easy handle attached to it clears them. Without the
  // handles no request has run, so there is nothing to clear.
  if (!impl_->ready) return;
  CURL* e = curl().easy_init();
  if (!e) return;
  curl().easy_setopt(e, CURLOPT_SHARE, impl_->share);
  curl().easy_setopt(e, CURLOPT_COOKIEFILE, "");
  curl().easy_setopt(e, CURLOPT_COOKIELIST, "ALL");
  curl().easy_cleanup(e);
}

int HttpClient::activeRequestCount() const {
  return impl_->active;
}

void HttpClient::holdLibraryLoad() {
  LoadGate& gate = loadGate();
  std::lock_guard<std::mutex> lock(gate.mutex);
  gate.held = true;
}

void HttpClient::releaseLibraryLoad() {
  std::vector<std::weak_ptr<Impl>> waiting;
  {
    LoadGate& gate = loadGate();
    std::lock_guard<std::mutex> lock(gate.mutex);
    gate.held = false;
    waiting.swap(gate.waiting);
  }
  for (const auto& weak : waiting) {
    auto impl = weak.lock();
    if (!impl) continue;
    {
      std::lock_guard<std::mutex> lock(impl->mutex);
      impl->heldBack = false;
    }
    impl->noLibrary.notify_all();
  }
}

}  // namespace net
