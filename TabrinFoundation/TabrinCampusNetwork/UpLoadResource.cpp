#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

#include <atomic>
#include <cctype>
#include <climits>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "TabrinFoundation/TabrinCampusNetwork/SyncMarkStore.h"
#include "TabrinFoundation/TabrinCampusNetwork/URLRange.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloader.h"
#include "Toolkit/PersistentDirectory.h"

namespace {

// Outcomes recorded for outbox jobs (the outbox gives them meaning).
constexpr int kJobDone = 1002;
constexpr int kJobRetry = 1003;
constexpr int kJobFailed = 1004;

base::Value errorValue(const std::string& domain, int code, const std::string& description) {
  return base::Value::dictionary(
      {{"domain", base::Value(domain)}, {"code", base::Value(code)},
       {"description", base::Value(description)}});
}

base::Value errorValue(const net::NetError& error) {
  return errorValue(error.domain, error.code, error.description);
}

// Whole decimal text that fits an int ("12", "-3"); no sign-only, no leading zeros, no blanks.
std::optional<int> wholeNumber(const std::string& s) {
  std::size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
  std::string_view digits(s.data() + start, s.size() - start);
  if (digits.empty() || digits.size() > 10 || !base::isAsciiDigits(digits, digits.size())) {
    return std::nullopt;
  }
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  long long v = std::stoll(std::string(digits));
  if (start) v = -v;
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

std::mutex& instanceMutex() {
  static auto* m = new std::mutex();
  return *m;
}
std::shared_ptr<UpLoadResource>& instanceSlot() {
  static auto* slot = new std::shared_ptr<UpLoadResource>();
  return *slot;
}

}  // namespace

// The request registry and the paging table each keep their own state behind one lock;
// the engine never holds two locks at once.
struct UpLoadResource::Tables {
  RequestRegistry registry;
  PagingTable paging;

  mutable std::mutex hookMutex;
  JobOutcomeHook jobOutcome;
  double requestTimeout = 30.0;
};

// ---- life ----

std::shared_ptr<UpLoadResource> UpLoadResource::sharedInstance() {
  std::shared_ptr<UpLoadResource> engine;
  bool created = false;
  {
    std::lock_guard<std::mutex> lock(instanceMutex());
    auto& slot = instanceSlot();
    if (!slot) {
      slot = base::make<UpLoadResource>();
      created = true;
    }
    engine = slot;
  }
  // The outbox half starts with the engine: from now on "InvokeUploadModule" wakes it.
  if (created) OutboxRunner::sharedInstance();
  return engine;
}

namespace {

// A chat's pictures, files and voice clips come from the API host to its readers alone: the
// clients that fetch them for the screens (the image downloader's, the file downloader's)
// carry the session's credentials, under the engine's own rule (HTTPS under the API base).
void lendCredentials(const std::string& login, const std::string& password) {
  const bool whole = !login.empty() && !password.empty();
  for (net::HttpClient* client : {&net::HttpClient::shared(), &VXDownloader::sharedInstance()->client()}) {
    client->setCredentialPolicy([](const net::Url& url) { return UpLoadResource::isApiURL(url.absoluteString()); });
    client->setSessionCredentials(whole ? login : std::string(), whole ? password : std::string());
  }
}

}  // namespace

void UpLoadResource::releaseInstance() {
  OutboxRunner::releaseInstance();
  std::shared_ptr<UpLoadResource> engine;
  {
    std::lock_guard<std::mutex> lock(instanceMutex());
    engine.swap(instanceSlot());
  }
  if (!engine) return;
  lendCredentials(std::string(), std::string());
  // Stop every plain request without its callbacks, so no callback holds the engine when
  // it goes (cancel() waits for a callback that is running).
  for (auto& request : engine->tables_->registry.releaseAll()) request->cancel();
}

UpLoadResource::UpLoadResource() : tables_(std::make_unique<Tables>()) {
  executeQueue_ = base::DispatchQueue::global(base::DispatchQueue::Priority::Default);
  atachmentQueue_ = base::DispatchQueue::create("uploadScheduleQueue");
  mainJobQueue_ = base::DispatchQueue::create("requestQueue");
  downloadQueue_ = base::DispatchQueue::create("downloadScheduleQueue");
  cancelQueue_ = base::DispatchQueue::create("cancelRequestQueue");

  client_ = std::make_unique<net::HttpClient>();
  client_->setExtraCaFile(base::Settings::getString("extra_ca_file"));
  // Session credentials, should anyone set them, follow the same rule as the engine's own.
  client_->setCredentialPolicy([](const net::Url& url) { return isApiURL(url.absoluteString()); });
}

UpLoadResource::~UpLoadResource() {
  for (auto& request : tables_->registry.releaseAll()) request->cancel();
}

// ---- identity ----

void UpLoadResource::setLogin(std::string login) {
  std::lock_guard<std::mutex> lock(identityMutex_);
  login_ = std::move(login);
  lendCredentials(login_, password_);
}
std::string UpLoadResource::login() const {
  std::lock_guard<std::mutex> lock(identityMutex_);
  return login_;
}
void UpLoadResource::setPassword(std::string password) {
  std::lock_guard<std::mutex> lock(identityMutex_);
  password_ = std::move(password);
  lendCredentials(login_, password_);
}
std::string UpLoadResource::password() const {
  std::lock_guard<std::mutex> lock(identityMutex_);
  return password_;
}
void UpLoadResource::setVersion_mark(std::string mark) {
  std::lock_guard<std::mutex> lock(identityMutex_);
  version_mark_ = std::move(mark);
}
std::string UpLoadResource::version_mark() const {
  std::lock_guard<std::mutex> lock(identityMutex_);
  return version_mark_;
}

std::string UpLoadResource::apiBase() { return ApiURL::base(); }

bool UpLoadResource::isApiURL(const std::string& url) {
  auto target = net::Url::parse(url);
  auto api = net::Url::parse(apiBase());
  if (!target || !api) return false;
  return target->scheme() == "https" && api->scheme() == "https" && target->isUnder(*api);
}

void UpLoadResource::setRequestTimeout(double seconds) {
  std::lock_guard<std::mutex> lock(tables_->hookMutex);
  tables_->requestTimeout = seconds > 0 ? seconds : 30.0;
}

void UpLoadResource::setJobOutcomeHook(JobOutcomeHook hook) {
  std::lock_guard<std::mutex> lock(tables_->hookMutex);
  tables_->jobOutcome = std::move(hook);
}

void UpLoadResource::setSyncMarkStore(std::shared_ptr<SyncMarkStore> store) {
  tables_->paging.setSyncMarkStore(std::move(store));
}

std::shared_ptr<SyncMarkStore> UpLoadResource::syncMarkStore() const {
  return tables_->paging.syncMarkStore();
}

void UpLoadResource::updateJob(const base::Value& envelope, int status) {
  base::Value jobRef = envelope[kKeyJob];
  if (!jobRef) return;  // a plain request has no job
  JobOutcomeHook hook;
  {
    std::lock_guard<std::mutex> lock(tables_->hookMutex);
    hook = tables_->jobOutcome;
  }
  if (hook) hook(jobRef, status);
}

// ---- URL forms ----

std::string UpLoadResource::requestKey(const std::string& method, const std::string& urlKey) {
  return base::format("%@:%@", method, urlKey);
}

std::string UpLoadResource::addVersionToURL(const std::string& url) const {
  std::string mark = version_mark();
  if (mark.empty() || !isApiURL(url)) return url;
  return url + (url.find('?') != std::string::npos ? "&" : "?") + mark;
}

std::string UpLoadResource::removeVersionFromURLString(const std::string& url) const {
  std::string text = url;
  std::string mark = version_mark();
  if (!mark.empty() && text.size() > mark.size()) {
    std::size_t at = text.size() - mark.size();
    char sep = text[at - 1];
    if ((sep == '?' || sep == '&') &&
        base::equalsIgnoringAsciiCase(std::string_view(text).substr(at), mark)) {
      text.erase(at - 1);
    }
  }
  return PagingTable::withoutPagingPart(text);
}

std::string UpLoadResource::removeVersionFromRequest(const net::HttpRequest& request) const {
  return removeVersionFromURLString(request.url());
}

std::shared_ptr<net::HttpRequest> UpLoadResource::authenticatedRequestForURL(
    const std::string& url) const {
  auto request = net::HttpRequest::create(addVersionToURL(url));
  if (isApiURL(url)) {
    std::lock_guard<std::mutex> lock(identityMutex_);
    if (!login_.empty()) request->setCredentials(login_, password_);
  }
  {
    std::lock_guard<std::mutex> lock(tables_->hookMutex);
    request->setTimeout(tables_->requestTimeout);
  }
  return request;
}

// ---- plain requests ----

namespace {

// A URL the engine can send: an absolute http(s) URL that was not built from a missing
// value ("/(null)").
std::optional<std::string> usableURL(const base::Value& url) {
  if (!url.isString()) return std::nullopt;
  auto parsed = net::Url::parse(url.string());
  if (!parsed || !parsed->isHttp() || parsed->host().empty()) return std::nullopt;
  if (url.string().find("/(null)") != std::string::npos) return std::nullopt;
  return url.string();
}

}  // namespace

bool UpLoadResource::HasRequest(const std::string& key, int type) {
  return tables_->registry.addIfAbsent(key, type);
}

bool UpLoadResource::queuePlain(const base::Value& url, const std::string& method, int type,
                                const TaskHook& hook, int badURLResult) {
  auto text = usableURL(url);
  if (!text) {
    TLOG_DEBUG("unusable URL %@ for %@ (type %d)", url, method, type);
    Global::sendMessageToControllers(type, badURLResult, base::Value());
    return false;
  }
  if (HasRequest(requestKey(method, removeVersionFromURLString(*text)), type)) return false;
  if (hook) hook();
  std::weak_ptr<UpLoadResource> weak =
      std::static_pointer_cast<UpLoadResource>(shared_from_this());
  std::string u = *text;
  executeQueue_->async([weak, u, method] {
    auto self = weak.lock();
    if (!self) return;
    if (method == "GET") {
      self->loadData(u);
    } else {
      self->loadData(u, method);
    }
  });
  return true;
}

bool UpLoadResource::sendRequest(const base::Value& url, int type, const TaskHook& hook) {
  return queuePlain(url, "GET", type, hook, kResultBadURL);
}

bool UpLoadResource::postRequest(const base::Value& url, int type) {
  return queuePlain(url, "POST", type, {}, kResultBadURL);
}

bool UpLoadResource::putRequest(const base::Value& url, int type) {
  return queuePlain(url, "PUT", type, {}, kResultBadURL);
}

void UpLoadResource::request(const base::Value& url, const std::string& method, int type) {
  static const std::vector<std::string> kMethods = {"GET", "POST", "PUT", "DELETE"};
  bool known = false;
  for (const auto& m : kMethods) known = known || m == method;
  auto text = usableURL(url);
  if (!text || !known) {
    TLOG_DEBUG("bridge request refused: %@ %@ (type %d)", method, url, type);
    Global::sendMessageToControllers(type, kResultFailed, base::Value());
    return;
  }
  if (HasRequest(requestKey(method, removeVersionFromURLString(*text)), type)) return;
  std::weak_ptr<UpLoadResource> weak =
      std::static_pointer_cast<UpLoadResource>(shared_from_this());
  std::string u = *text;
  executeQueue_->async([weak, u, method] {
    if (auto self = weak.lock()) self->loadData(u, method);
  });
}

void UpLoadResource::loadData(const std::string& url) {
  bool refused = false;
  std::string rewritten = rewritePagingURL(url, &refused);
  if (refused) return;
  loadData(rewritten, "GET", url);
}

std::string UpLoadResource::rewritePagingURL(const std::string& url, bool* refused) {
  std::string key = removeVersionFromURLString(url);
  PagingTable::Rewrite out = tables_->paging.rewrite(url, key);
  if (refused) *refused = out.refused;
  if (out.refused) {
    // A list read to its end is answered at once, under the type that asked, with the
    // addresses of the request as any reply has them: a screen that takes only the answers
    // naming its item must still hear that its load-more has ended.
    int type = tables_->registry.take(requestKey("GET", key));
    Global::sendMessageToControllers(type, 0, completeListAnswer(key, url));
  }
  return out.url;
}

base::Value UpLoadResource::completeListAnswer(const std::string& urlKey, const std::string& askedURL) {
  base::Value arg = base::Value::dictionary();
  arg.set(kKeyURL, urlKey);
  arg.set(kKeyRequestURL, askedURL);
  arg.set(kKeyRefreshFlag, "0");
  arg.set(kKeyListComplete, true);
  return arg;
}

base::Value UpLoadResource::completeListAnswer(const std::string& askedURL) {
  return completeListAnswer(PagingTable::withoutPagingPart(askedURL), askedURL);
}

namespace {

std::atomic<long long> sentOrder{0};

}  // namespace

long long UpLoadResource::lastSentOrder() { return sentOrder.load(); }

void UpLoadResource::loadData(const std::string& url, const std::string& method, const std::string& asked) {
  // The keys are computed once, here: the request ends under them whatever the version
  // mark is by then.
  std::string urlKey = removeVersionFromURLString(url);
  auto request = authenticatedRequestForURL(url);
  request->setMethod(method);
  // Numbered before it can reach the server, never after.
  base::Value info = base::Value::dictionary({{kKeySentOrder, base::Value(++sentOrder)}});
  if (!asked.empty()) info.set(kKeyRequestURL, asked);
  request->setUserInfo(info);

  std::weak_ptr<UpLoadResource> weak =
      std::static_pointer_cast<UpLoadResource>(shared_from_this());
  net::HttpRequest::Callbacks callbacks;
  callbacks.finished = [weak](net::HttpRequest& r) {
    if (auto self = weak.lock()) self->loadingFinished(r);
  };
  callbacks.failed = [weak](net::HttpRequest& r) {
    if (auto self = weak.lock()) self->loadingFailed(r);
  };
  request->setCallbacks(std::move(callbacks));

  // Filed only while its entry is pending: a GET cancelled before it started is not sent.
  const bool isGet = method == "GET";
  if (!tables_->registry.file({method, urlKey}, request, isGet)) {
    TLOG_DEBUG("request %@ was cancelled before it started", requestKey(method, urlKey));
    return;
  }
  client_->start(request);
}

void UpLoadResource::cancelRequest(const base::Value& url, const std::string& method) {
  TLOG_DEBUG("cancel request %@", url);
  if (!url.isString()) return;
  // Forgotten here, on the caller's thread: a screen that replaces a dropped one may ask for
  // the same list in the same turn and must not be taken for a duplicate of the dropped one.
  auto request = tables_->registry.cancel(requestKey(method, removeVersionFromURLString(url.string())));
  if (!request) return;
  cancelQueue_->async([request] { request->cancel(); });
}

void UpLoadResource::cancelAllJob() {
  auto stopping = tables_->registry.cancelAll();
  for (auto& request : stopping) {
    TLOG_DEBUG("cancel request %@", request->url());
    request->cancel();
  }
  TLOG_TRACE("cancel request Dic: %d requests", static_cast<int>(stopping.size()));
}

void UpLoadResource::logOut() {
  cancelAllJob();
  OutboxRunner::sharedInstance()->stop();
  {
    std::lock_guard<std::mutex> lock(identityMutex_);
    login_.clear();
    password_.clear();
  }
  client_->clearSession();
}

std::size_t UpLoadResource::pendingRequestCount() const {
  return tables_->registry.pendingCount();
}

std::size_t UpLoadResource::inFlightGetCount() const {
  return tables_->registry.cancellableCount();
}

// ---- reply handling ----

int UpLoadResource::resultCodeForReply(const base::Value& reply) {
  base::Value status = reply["status"];
  if (!status.isString()) return kResultFailed;
  if (status.string() == "0") return 0;
  auto n = wholeNumber(status.string());
  if (!n || *n == 0) return kResultFailed;
  return *n;
}

namespace {

// The task row's "_task_type" when it is a whole number.
std::optional<int> taskTypeOf(const base::Value& taskRow) {
  base::Value taskType = taskRow["_task_type"];
  if (taskType.isInteger()) return taskType.intValue();
  if (taskType.isString()) return wholeNumber(taskType.string());
  return std::nullopt;
}

}  // namespace

int UpLoadResource::getTaskType(const base::Value& taskRow, const std::string& rk) {
  if (auto t = taskTypeOf(taskRow)) return *t;
  return tables_->registry.typeOf(rk);
}

UpLoadResource::Ended UpLoadResource::endRequest(net::HttpRequest& request) {
  Ended ended;
  if (auto filed = tables_->registry.finish(request, &ended.keep)) {
    ended.keys = *filed;
    // Freed before the result is handed out: a screen that asks again from inside its
    // result must not be refused as a duplicate.
    ended.type = tables_->registry.take(ended.keys.requestKey());
  } else {
    // An outbox job: its task names the type.
    ended.keys = {request.method(), removeVersionFromRequest(request)};
    ended.type = tables_->registry.typeOf(ended.keys.requestKey());
  }
  if (auto t = taskTypeOf(request.userInfo()[kKeyTask])) ended.type = *t;
  return ended;
}

void UpLoadResource::loadingFinished(net::HttpRequest& request) {
  Ended ended = endRequest(request);
  bool pageMoved = false;
  if (request.responseStatusCode() == 200) {
    std::string error;
    base::Value reply = request.responseJson(&error);
    // A reply holds what a key name alone does not tell: its status and size are logged.
    TLOG_TRACE("Loading %@ finished: HTTP %d, %d bytes", request.url(), request.responseStatusCode(),
               static_cast<int>(request.responseData().size()));
    if (!reply.isDictionary()) {
      if (error.empty()) error = "the reply is not a JSON object";
      TLOG_DEBUG("JSON parsing failed: %@", error);
    }
    parsingFinished(reply, error, request, ended);
    pageMoved = reply.isDictionary() && resultCodeForReply(reply) == 0;
  } else {
    updateJob(request.userInfo(), kJobFailed);
    loadingFailedCallback(request, ended);
  }
  // A sync list goes on with its next page only after a page that moved its state: a
  // failing server must not be asked again and again.
  if (pageMoved && isSyncURL(ended.keys.urlKey)) runSyncContinuation(ended.keys.urlKey, ended.type);
}

void UpLoadResource::parsingFinished(const base::Value& reply, const std::string& parseError,
                                     net::HttpRequest& request, const Ended& ended) {
  base::Value envelope = request.userInfo();
  const std::string& urlKey = ended.keys.urlKey;
  base::Value taskRow = envelope[kKeyTask];

  if (!reply.isDictionary()) {
    // Not a JSON object: a failure like any other, so the screen that asked hears of it.
    updateJob(envelope, kJobFailed);
    base::Value arg = base::Value::dictionary();
    arg.set(kKeyURL, urlKey);
    if (envelope[kKeyRequestURL].isString()) arg.set(kKeyRequestURL, envelope[kKeyRequestURL]);
    arg.set(kKeyNetworkError, errorValue(kParseErrorDomain, kParseErrorCode, parseError));
    arg.set(kKeyHttpCode, request.responseStatusCode());
    if (taskRow) arg.set(kKeyTask, taskRow);
    Global::sendMessageToControllers(ended.type, kResultFailed, arg);
    return;
  }

  TLOG_TRACE("the result of %@: HTTP %d, %d bytes", request.url(), request.responseStatusCode(),
             static_cast<int>(request.responseData().size()));
  int result = resultCodeForReply(reply);
  base::Value slot = envelope[kKeyCallback];
  if (result == 0) {
    if (slot.isDictionary()) {
      slot.set("key_callback_status", "0");
      base::Value files = reply.valueForKeyPath("syncfiles.syncFiles");
      base::Value last = files.isArray() ? files.arrayRef()->lastObject() : base::Value();
      slot.set("key_callback_fileId", last["file_id"]);
      slot.set("key_callback_url", last["uri"]);
      slot.set("key_callback_sub_url", last["sub_uri"]);
      slot.set("key_callback_file_type", last["type"]);
    }
  } else {
    updateJob(envelope, kJobFailed);
  }

  base::Value arg = reply.copy();
  // Only a successful page moves the list's paging state; a failed reply must not end it.
  bool refresh = result == 0 && tables_->paging.update(reply, request.url(), urlKey);
  arg.set(kKeyRefreshFlag, base::format("%d", refresh ? 1 : 0));
  if (taskRow) arg.set(kKeyTask, taskRow);
  arg.set(kKeyURL, urlKey);
  if (envelope[kKeyRequestURL].isString()) arg.set(kKeyRequestURL, envelope[kKeyRequestURL]);
  if (envelope[kKeySentOrder].isPresent()) arg.set(kKeySentOrder, envelope[kKeySentOrder]);

  // The successful reply of an attachment job is not broadcast: the outbox goes on.
  base::Value jobRef = envelope[kKeyJob];
  if (result == 0 && jobRef && !jobRef["_job_isMainJob"].boolValue()) return;

  Global::sendMessageToControllers(ended.type, result, arg);
}

void UpLoadResource::loadingFailed(net::HttpRequest& request) {
  Ended ended = endRequest(request);
  net::NetError error = request.error();
  TLOG_DEBUG("requsetHandler loading failed error:%@ (%d) httpcode: %d, request %@",
             error.description, error.code, request.responseStatusCode(), ended.keys.requestKey());
  updateJob(request.userInfo(), kJobRetry);
  loadingFailedCallback(request, ended);
}

void UpLoadResource::loadingFailedCallback(net::HttpRequest& request, const Ended& ended) {
  TLOG_TRACE("Loading %@ failed with http code: %d", request.url(), request.responseStatusCode());
  base::Value taskRow = request.userInfo()[kKeyTask];
  base::Value arg = base::Value::dictionary();
  arg.set(kKeyURL, ended.keys.urlKey);
  const base::Value asked = request.userInfo()[kKeyRequestURL];
  if (asked.isString()) arg.set(kKeyRequestURL, asked);
  net::NetError error = request.error();
  if (error) arg.set(kKeyNetworkError, errorValue(error));
  arg.set(kKeyHttpCode, request.responseStatusCode());
  if (taskRow) arg.set(kKeyTask, taskRow);
  Global::sendMessageToControllers(ended.type, kResultFailed, arg);
}

// ---- paging state ----

void UpLoadResource::setURLRange(std::shared_ptr<URLRange> range, const std::string& urlKey) {
  tables_->paging.setRange(std::move(range), urlKey);
}

std::shared_ptr<URLRange> UpLoadResource::urlRangeForKey(const std::string& urlKey) const {
  return tables_->paging.range(urlKey);
}

bool UpLoadResource::setrequestURLRange(const base::Value& reply, const std::string& fullURL) {
  return tables_->paging.update(reply, fullURL, removeVersionFromURLString(fullURL));
}

// ---- sync URLs ----

void UpLoadResource::addSyncURL(const std::string& url, const std::string& verify) {
  tables_->paging.addSyncURL(removeVersionFromURLString(url), verify);
}

void UpLoadResource::removeSyncURL() { tables_->paging.removeSyncURLs(); }

void UpLoadResource::removeSyncURL(const std::string& url) {
  tables_->paging.removeSyncURL(removeVersionFromURLString(url));
}

bool UpLoadResource::isSyncURL(const std::string& urlKey) const {
  return tables_->paging.isSyncURL(urlKey);
}

void UpLoadResource::runSyncContinuation(const std::string& urlKey, int type) {
  if (type == 0) return;
  if (auto next = tables_->paging.nextSyncPage(urlKey)) Global::sendMessage(type, base::Value(*next));
}

// ---- file downloads of outbox jobs ----

std::string UpLoadResource::stagingPathForURL(const std::string& url) {
  return base::stringByAppendingPathComponent(PersistentDirectory::createTmpFilePath(),
                                             base::Crypto::md5Hex(url));
}

void UpLoadResource::downloadWithURL(const std::string& url, const std::string& dstPath,
                                     const base::Value& envelope) {
  client_->startSynchronous(jobDownloadRequest(url, dstPath, envelope));
}

std::shared_ptr<net::HttpRequest> UpLoadResource::jobDownloadRequest(
    const std::string& url, const std::string& dstPath, const base::Value& envelope,
    std::function<void(double)> progress) {
  auto request = net::HttpRequest::create(url);
  // A user's own file comes from the API host (HTTPS) with the session's credentials; the
  // download host's public files carry none.
  if (isApiURL(url)) {
    std::lock_guard<std::mutex> lock(identityMutex_);
    if (!login_.empty()) request->setCredentials(login_, password_);
  }
  request->setDownloadDestinationPath(dstPath);
  request->setTemporaryFileDownloadPath(stagingPathForURL(url));
  request->setAllowResumeForFileDownloads(true);
  // A file with no listed size (its job sets that one) is held to the downloader's fixed maximum.
  request->setMaxResponseBytes(VXDownloader::kMediaMaxBytes);
  request->setTimeout(30.0);
  request->setUserInfo(envelope);

  std::weak_ptr<UpLoadResource> weak = std::static_pointer_cast<UpLoadResource>(shared_from_this());
  const base::Value taskRow = envelope[kKeyTask];
  auto broadcastFailure = [weak, url, envelope, taskRow](net::HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return;
    TLOG_DEBUG("download file failed!");
    base::Value env = envelope;
    if (env.isDictionary()) {
      env.set(kKeyURL, url);
      net::NetError error = r.error();
      if (error) env.set(kKeyNetworkError, errorValue(error));
      env.set(kKeyHttpCode, r.responseStatusCode());
    }
    self->updateJob(envelope, kJobRetry);
    Global::sendMessageToControllers(
        self->getTaskType(taskRow, requestKey("GET", self->removeVersionFromURLString(url))),
        kResultFailed, env);
  };
  net::HttpRequest::Callbacks callbacks;
  callbacks.finished = [weak, url, dstPath, envelope, taskRow, broadcastFailure](net::HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return;
    if (!VXDownloader::keepAnswer(r, nullptr)) {
      broadcastFailure(r);
      return;
    }
    TLOG_DEBUG("download file successed!");
    self->updateJob(envelope, kJobDone);
    base::Value arg = base::Value::dictionary();
    if (taskRow) arg.set(kKeyTask, taskRow);
    arg.set(kKeyURL, self->removeVersionFromURLString(url));
    arg.set(kKeyDstPath, dstPath);
    Global::sendMessageToControllers(
        self->getTaskType(taskRow, requestKey("GET", self->removeVersionFromURLString(url))), 0, arg);
  };
  callbacks.failed = broadcastFailure;
  if (progress) {
    callbacks.downloadProgress = [progress](net::HttpRequest&, double f) { progress(f); };
  }
  request->setCallbacks(std::move(callbacks));
  return request;
}
