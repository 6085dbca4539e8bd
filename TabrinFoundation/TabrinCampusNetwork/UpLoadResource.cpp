#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

#include <cctype>
#include <climits>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Base/AppFolders.h"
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
#include "TabrinFoundation/TabrinCampusNetwork/SyncMarkStore.h"
#include "TabrinFoundation/TabrinCampusNetwork/URLRange.h"

namespace {

// Outcomes recorded for outbox jobs (the outbox gives them meaning).
constexpr int kJobDone = 1002;
constexpr int kJobRetry = 1003;
constexpr int kJobFailed = 1004;

// ---- query parameters ----
// Paging and the URL key look only at real query parameters: a name right after the "?" or
// an "&" of the query and followed by "=". A search keyword or a path segment that happens
// to hold one of the words is left alone.

struct Param {
  std::size_t nameStart;   // position of the name (just after '?' or '&')
  std::size_t valueStart;  // just after '='
  std::size_t valueEnd;    // the next '&' or the end of the text
};

bool sameName(std::string_view a, std::string_view b, bool ignoreCase) {
  return ignoreCase ? base::equalsIgnoringAsciiCase(a, b) : a == b;
}

std::vector<Param> queryParams(std::string_view text) {
  std::vector<Param> params;
  std::size_t query = text.find('?');
  if (query == std::string_view::npos) return params;
  std::size_t end = text.find('#', query);
  if (end == std::string_view::npos) end = text.size();
  std::size_t pos = query + 1;
  while (pos <= end) {
    std::size_t amp = text.find('&', pos);
    if (amp == std::string_view::npos || amp > end) amp = end;
    std::size_t eq = text.find('=', pos);
    if (eq != std::string_view::npos && eq < amp) params.push_back({pos, eq + 1, amp});
    pos = amp + 1;
  }
  return params;
}

std::optional<Param> findParam(std::string_view text, std::string_view name, bool ignoreCase) {
  for (const Param& p : queryParams(text)) {
    if (sameName(text.substr(p.nameStart, p.valueStart - 1 - p.nameStart), name, ignoreCase)) {
      return p;
    }
  }
  return std::nullopt;
}

std::optional<std::string> paramValue(std::string_view text, std::string_view name) {
  auto p = findParam(text, name, false);
  if (!p) return std::nullopt;
  return std::string(text.substr(p->valueStart, p->valueEnd - p->valueStart));
}

// Foundation's longLongValue of a parameter's text (leading digits, 0 for none).
std::int64_t paramInt(std::string_view text, std::string_view name) {
  auto v = paramValue(text, name);
  return v ? base::Value(*v).longLongValue() : 0;
}

bool isDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Replaces the value of every parameter named `name` (any letter case) whose value passes
// `accept` by `value`.
std::string replaceParamValues(const std::string& text, std::string_view name,
                               const std::function<bool(std::string_view)>& accept,
                               const std::string& value) {
  std::string out;
  std::size_t copied = 0;
  for (const Param& p : queryParams(text)) {
    std::string_view pname(text.data() + p.nameStart, p.valueStart - 1 - p.nameStart);
    std::string_view pvalue(text.data() + p.valueStart, p.valueEnd - p.valueStart);
    if (!sameName(pname, name, true) || !accept(pvalue)) continue;
    out.append(text, copied, p.valueStart - copied);
    out += value;
    copied = p.valueEnd;
  }
  out.append(text, copied, std::string::npos);
  return out;
}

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
  if (!isDigits(digits) || digits.size() > 10) return std::nullopt;
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  long long v = std::stoll(std::string(digits));
  if (start) v = -v;
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

// The dictionary of `dic`, or of a dictionary nested in it (not inside lists), that holds
// `key`: the outermost first, then members in order.
base::Value findKey(const base::Value& dic, const std::string& key) {
  auto d = dic.dictionaryRef();
  if (!d) return {};
  if (d->contains(key)) return dic;
  for (const auto& [name, value] : *d) {
    (void)name;
    if (value.isDictionary()) {
      base::Value found = findKey(value, key);
      if (found) return found;
    }
  }
  return {};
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

// ---- tables ----
// Each table has its own lock and no code path holds two of them at once, except the paging
// lock, which is always taken first (paging -> ranges, paging -> sync URLs).
struct UpLoadResource::Tables {
  // request key -> message type of each plain request asked for and not ended
  std::mutex requestMutex;
  std::map<std::string, int> requestDic;

  // request key -> GET in flight; every plain request in flight (for releaseInstance)
  std::mutex cancelMutex;
  std::map<std::string, std::shared_ptr<net::HttpRequest>> requestCancelDic;
  std::map<net::HttpRequest*, std::shared_ptr<net::HttpRequest>> inFlight;

  // URL key -> paging state
  mutable std::mutex rangeMutex;
  std::map<std::string, std::shared_ptr<URLRange>> requestURLDic;

  // URL key -> verification query of registered sync URLs
  mutable std::mutex syncMutex;
  std::map<std::string, std::string> SyncURLDic;

  // Serialises paging updates and rewrites; the states are changed only under it.
  std::mutex pagingMutex;

  mutable std::mutex hookMutex;
  std::shared_ptr<SyncMarkStore> syncStore;
  JobOutcomeHook jobOutcome;
  double requestTimeout = 30.0;
};

// ---- life ----

std::shared_ptr<UpLoadResource> UpLoadResource::sharedInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  auto& slot = instanceSlot();
  if (!slot) slot = base::make<UpLoadResource>();
  return slot;
}

void UpLoadResource::releaseInstance() {
  std::shared_ptr<UpLoadResource> engine;
  {
    std::lock_guard<std::mutex> lock(instanceMutex());
    engine.swap(instanceSlot());
  }
  if (!engine) return;
  // Stop every plain request without its callbacks, so no callback holds the engine when
  // it goes (cancel() waits for a callback that is running).
  std::vector<std::shared_ptr<net::HttpRequest>> running;
  {
    std::lock_guard<std::mutex> lock(engine->tables_->cancelMutex);
    for (auto& [ptr, request] : engine->tables_->inFlight) running.push_back(request);
    engine->tables_->inFlight.clear();
    engine->tables_->requestCancelDic.clear();
  }
  for (auto& request : running) request->cancel();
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
  std::vector<std::shared_ptr<net::HttpRequest>> running;
  {
    std::lock_guard<std::mutex> lock(tables_->cancelMutex);
    for (auto& [ptr, request] : tables_->inFlight) running.push_back(request);
    tables_->inFlight.clear();
    tables_->requestCancelDic.clear();
  }
  for (auto& request : running) request->cancel();
}

// ---- identity ----

void UpLoadResource::setLogin(std::string login) {
  std::lock_guard<std::mutex> lock(identityMutex_);
  login_ = std::move(login);
}
std::string UpLoadResource::login() const {
  std::lock_guard<std::mutex> lock(identityMutex_);
  return login_;
}
void UpLoadResource::setPassword(std::string password) {
  std::lock_guard<std::mutex> lock(identityMutex_);
  password_ = std::move(password);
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
  std::lock_guard<std::mutex> lock(tables_->hookMutex);
  tables_->syncStore = std::move(store);
}

std::shared_ptr<SyncMarkStore> UpLoadResource::syncStore() const {
  std::lock_guard<std::mutex> lock(tables_->hookMutex);
  if (!tables_->syncStore) tables_->syncStore = SyncMarkStore::createDefault();
  return tables_->syncStore;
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
  // The paging part starts at the first paging parameter; its '?' or '&' goes too.
  static constexpr std::string_view kPagingWords[] = {"after", "before", "limit", "index"};
  for (const Param& p : queryParams(text)) {
    std::string_view name(text.data() + p.nameStart, p.valueStart - 1 - p.nameStart);
    for (std::string_view word : kPagingWords) {
      if (base::equalsIgnoringAsciiCase(name, word)) return text.substr(0, p.nameStart - 1);
    }
  }
  return text;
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
  std::lock_guard<std::mutex> lock(tables_->requestMutex);
  if (tables_->requestDic.count(key)) return true;
  TLOG_DEBUG("add request %@", key);
  tables_->requestDic[key] = type;
  return false;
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
  loadData(rewritten, "GET");
}

std::string UpLoadResource::rewritePagingURL(const std::string& url, bool* refused) {
  if (refused) *refused = false;
  std::string text = url;
  std::string key = removeVersionFromURLString(url);
  std::lock_guard<std::mutex> paging(tables_->pagingMutex);
  std::shared_ptr<URLRange> range = urlRangeForKey(key);
  auto after = paramValue(text, "after");
  auto before = paramValue(text, "before");

  if (paramValue(text, "index") == std::optional<std::string>("-1")) {
    std::int64_t index = (range && range->index >= 0) ? range->index + 1 : 0;
    auto negative = [](std::string_view v) {
      return v.size() > 1 && v[0] == '-' && isDigits(v.substr(1));
    };
    return replaceParamValues(text, "index", negative,
                              base::format("%lld", static_cast<long long>(index)));
  }
  if (after == std::optional<std::string>("0")) {
    std::int64_t mark = (range && range->after > 0) ? range->after : 1;
    if (mark == 1 && isSyncURL(key)) {
      mark = base::Value(syncStore()->searchSynAfterWithURL(key)).longLongValue();
    }
    return replaceParamValues(text, "after", isDigits,
                              base::format("%lld", static_cast<long long>(mark)));
  }
  if (after == std::optional<std::string>("1")) {
    // A request for the newest entries starts the list afresh.
    if (range) {
      range->after = 0;
      range->before = 0;
      range->all = false;
    }
    return text;
  }
  if (before == std::optional<std::string>("0") && range) {
    if (range->all) {
      // Read to its end: answer at once instead of asking for a page that cannot exist.
      std::string rk = requestKey("GET", key);
      int type = 0;
      {
        std::lock_guard<std::mutex> lock(tables_->requestMutex);
        auto it = tables_->requestDic.find(rk);
        if (it != tables_->requestDic.end()) {
          type = it->second;
          tables_->requestDic.erase(it);
        }
      }
      Global::sendMessageToControllers(type, 0, base::Value());
      if (refused) *refused = true;
      return text;
    }
    if (range->before > 0) {
      return replaceParamValues(text, "before", isDigits,
                                base::format("%lld", static_cast<long long>(range->before)));
    }
  }
  return text;
}

void UpLoadResource::loadData(const std::string& url, const std::string& method) {
  std::string urlKey = removeVersionFromURLString(url);
  std::string rk = requestKey(method, urlKey);
  auto request = authenticatedRequestForURL(url);
  request->setMethod(method);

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

  // Filed before the pending entry is checked, and cancelling removes the pending entry
  // before it looks here: so a GET cancelled while it starts is either stopped or never sent.
  {
    std::lock_guard<std::mutex> lock(tables_->cancelMutex);
    if (method == "GET") tables_->requestCancelDic[rk] = request;
    tables_->inFlight[request.get()] = request;
  }
  bool pending;
  {
    std::lock_guard<std::mutex> lock(tables_->requestMutex);
    pending = tables_->requestDic.count(rk) != 0;
  }
  if (!pending && method == "GET") {
    TLOG_DEBUG("request %@ was cancelled before it started", rk);
    std::lock_guard<std::mutex> lock(tables_->cancelMutex);
    auto it = tables_->requestCancelDic.find(rk);
    if (it != tables_->requestCancelDic.end() && it->second == request) {
      tables_->requestCancelDic.erase(it);
    }
    tables_->inFlight.erase(request.get());
    return;
  }
  client_->start(request);
}

void UpLoadResource::cancelRequest(const base::Value& url, const std::string& method) {
  TLOG_DEBUG("cancel request %@", url);
  if (!url.isString()) return;
  std::weak_ptr<UpLoadResource> weak =
      std::static_pointer_cast<UpLoadResource>(shared_from_this());
  std::string text = url.string();
  cancelQueue_->async([weak, text, method] {
    auto self = weak.lock();
    if (!self) return;
    std::string rk = requestKey(method, self->removeVersionFromURLString(text));
    {
      std::lock_guard<std::mutex> lock(self->tables_->requestMutex);
      self->tables_->requestDic.erase(rk);
    }
    std::shared_ptr<net::HttpRequest> request;
    {
      std::lock_guard<std::mutex> lock(self->tables_->cancelMutex);
      auto it = self->tables_->requestCancelDic.find(rk);
      if (it != self->tables_->requestCancelDic.end()) {
        request = it->second;
        self->tables_->requestCancelDic.erase(it);
        self->tables_->inFlight.erase(request.get());
      }
    }
    if (request) request->cancel();
  });
}

void UpLoadResource::cancelAllJob() {
  {
    std::lock_guard<std::mutex> lock(tables_->requestMutex);
    tables_->requestDic.clear();
  }
  std::map<std::string, std::shared_ptr<net::HttpRequest>> stopping;
  {
    std::lock_guard<std::mutex> lock(tables_->cancelMutex);
    stopping.swap(tables_->requestCancelDic);
    for (auto& [key, request] : stopping) tables_->inFlight.erase(request.get());
  }
  for (auto& [key, request] : stopping) {
    TLOG_DEBUG("cancel request %@", key);
    request->cancel();
  }
  TLOG_TRACE("cancel request Dic: %d requests", static_cast<int>(stopping.size()));
}

void UpLoadResource::logOut() {
  cancelAllJob();
  {
    std::lock_guard<std::mutex> lock(identityMutex_);
    login_.clear();
    password_.clear();
  }
  client_->clearSession();
}

std::size_t UpLoadResource::pendingRequestCount() const {
  std::lock_guard<std::mutex> lock(tables_->requestMutex);
  return tables_->requestDic.size();
}

std::size_t UpLoadResource::inFlightGetCount() const {
  std::lock_guard<std::mutex> lock(tables_->cancelMutex);
  return tables_->requestCancelDic.size();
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

int UpLoadResource::getTaskType(const base::Value& taskRow, const std::string& rk) {
  base::Value taskType = taskRow["_task_type"];
  if (taskType.isInteger()) return taskType.intValue();
  if (taskType.isString()) {
    if (auto n = wholeNumber(taskType.string())) return *n;
  }
  std::lock_guard<std::mutex> lock(tables_->requestMutex);
  auto it = tables_->requestDic.find(rk);
  return it == tables_->requestDic.end() ? 0 : it->second;
}

int UpLoadResource::takePendingType(const std::string& rk) {
  std::lock_guard<std::mutex> lock(tables_->requestMutex);
  auto it = tables_->requestDic.find(rk);
  if (it == tables_->requestDic.end()) return 0;
  int type = it->second;
  tables_->requestDic.erase(it);
  return type;
}

namespace {

void forget(std::mutex& mutex,
            std::map<std::string, std::shared_ptr<net::HttpRequest>>& cancelDic,
            std::map<net::HttpRequest*, std::shared_ptr<net::HttpRequest>>& inFlight,
            const std::string& rk, net::HttpRequest& request) {
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cancelDic.find(rk);
  // A newer GET of the same key may have replaced this one; leave that one cancellable.
  if (it != cancelDic.end() && it->second.get() == &request) cancelDic.erase(it);
  inFlight.erase(&request);
}

}  // namespace

void UpLoadResource::loadingFinished(net::HttpRequest& request) {
  std::string urlKey = removeVersionFromRequest(request);
  std::string rk = requestKey(request.method(), urlKey);
  // Keep the request alive while it is handled: the in-flight table may hold the last owner.
  std::shared_ptr<net::HttpRequest> keep;
  {
    std::lock_guard<std::mutex> lock(tables_->cancelMutex);
    auto it = tables_->inFlight.find(&request);
    if (it != tables_->inFlight.end()) keep = it->second;
  }
  forget(tables_->cancelMutex, tables_->requestCancelDic, tables_->inFlight, rk, request);

  bool pageMoved = false;
  if (request.responseStatusCode() == 200) {
    std::string error;
    base::Value reply = base::Json::parse(request.responseData(), &error);
    TLOG_TRACE("Loading %@ finished: %@", request.url(), reply);
    if (!reply.isDictionary()) {
      if (error.empty()) error = "the reply is not a JSON object";
      TLOG_DEBUG("JSON parsing failed: %@", error);
    }
    parsingFinished(reply, error, request);
    pageMoved = reply.isDictionary() && resultCodeForReply(reply) == 0;
  } else {
    updateJob(request.userInfo(), kJobFailed);
    loadingFailedCallback(request);
  }
  int type = takePendingType(rk);
  // A sync list goes on with its next page only after a page that moved its state: a
  // failing server must not be asked again and again.
  if (pageMoved && isSyncURL(urlKey)) runSyncContinuation(urlKey, type);
}

void UpLoadResource::parsingFinished(const base::Value& reply, const std::string& parseError,
                                     net::HttpRequest& request) {
  base::Value envelope = request.userInfo();
  std::string urlKey = removeVersionFromRequest(request);
  std::string rk = requestKey(request.method(), urlKey);
  base::Value taskRow = envelope[kKeyTask];

  if (!reply.isDictionary()) {
    // Not a JSON object: a failure like any other, so the screen that asked hears of it.
    updateJob(envelope, kJobFailed);
    base::Value arg = base::Value::dictionary();
    arg.set(kKeyURL, urlKey);
    arg.set(kKeyNetworkError, errorValue(kParseErrorDomain, kParseErrorCode, parseError));
    arg.set(kKeyHttpCode, request.responseStatusCode());
    if (taskRow) arg.set(kKeyTask, taskRow);
    Global::sendMessageToControllers(getTaskType(taskRow, rk), kResultFailed, arg);
    return;
  }

  TLOG_TRACE("theResult:%@ URL:%@", reply, request.url());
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
  bool refresh = result == 0 && setrequestURLRange(reply, request.url());
  arg.set(kKeyRefreshFlag, base::format("%d", refresh ? 1 : 0));
  if (taskRow) arg.set(kKeyTask, taskRow);
  arg.set(kKeyURL, urlKey);

  // The successful reply of an attachment job is not broadcast: the outbox goes on.
  base::Value jobRef = envelope[kKeyJob];
  if (result == 0 && jobRef && !jobRef["_job_isMainJob"].boolValue()) return;

  Global::sendMessageToControllers(getTaskType(taskRow, rk), result, arg);
}

void UpLoadResource::loadingFailed(net::HttpRequest& request) {
  std::string urlKey = removeVersionFromRequest(request);
  std::string rk = requestKey(request.method(), urlKey);
  std::shared_ptr<net::HttpRequest> keep;
  {
    std::lock_guard<std::mutex> lock(tables_->cancelMutex);
    auto it = tables_->inFlight.find(&request);
    if (it != tables_->inFlight.end()) keep = it->second;
  }
  forget(tables_->cancelMutex, tables_->requestCancelDic, tables_->inFlight, rk, request);
  net::NetError error = request.error();
  TLOG_DEBUG("requsetHandler loading failed error:%@ (%d) httpcode: %d, request %@",
             error.description, error.code, request.responseStatusCode(), rk);
  updateJob(request.userInfo(), kJobRetry);
  loadingFailedCallback(request);
  takePendingType(rk);
}

void UpLoadResource::loadingFailedCallback(net::HttpRequest& request) {
  TLOG_TRACE("Loading %@ failed with http code: %d", request.url(), request.responseStatusCode());
  base::Value envelope = request.userInfo();
  base::Value taskRow = envelope[kKeyTask];
  std::string urlKey = removeVersionFromRequest(request);
  base::Value arg = base::Value::dictionary();
  arg.set(kKeyURL, urlKey);
  net::NetError error = request.error();
  if (error) arg.set(kKeyNetworkError, errorValue(error));
  arg.set(kKeyHttpCode, request.responseStatusCode());
  if (taskRow) arg.set(kKeyTask, taskRow);
  Global::sendMessageToControllers(getTaskType(taskRow, requestKey(request.method(), urlKey)),
                                   kResultFailed, arg);
}

// ---- paging state ----

void UpLoadResource::setURLRange(std::shared_ptr<URLRange> range, const std::string& urlKey) {
  std::lock_guard<std::mutex> lock(tables_->rangeMutex);
  if (range) {
    tables_->requestURLDic[urlKey] = std::move(range);
  } else {
    tables_->requestURLDic.erase(urlKey);
  }
}

std::shared_ptr<URLRange> UpLoadResource::urlRangeForKey(const std::string& urlKey) const {
  std::lock_guard<std::mutex> lock(tables_->rangeMutex);
  auto it = tables_->requestURLDic.find(urlKey);
  return it == tables_->requestURLDic.end() ? nullptr : it->second;
}

bool UpLoadResource::setrequestURLRange(const base::Value& reply, const std::string& fullURL) {
  std::int64_t after = 0, before = 0, index = -1, limit = 0;
  std::int64_t total = std::numeric_limits<std::int64_t>::max();
  bool all = false;
  bool refresh = false;
  std::string key = removeVersionFromURLString(fullURL);

  std::lock_guard<std::mutex> paging(tables_->pagingMutex);
  if (findParam(fullURL, "index", false)) {
    index = paramInt(fullURL, "index");
    if (findParam(fullURL, "limit", false)) {
      limit = paramInt(fullURL, "limit");
    } else if (findParam(fullURL, "pageSize", false)) {
      limit = paramInt(fullURL, "pageSize");
    } else {
      return false;
    }
    if (auto d = reply.dictionaryRef()) {
      for (const auto& [name, value] : *d) {
        if (name == "status") continue;
        base::Value t = value.isDictionary() ? value["total"] : base::Value();
        if (!t) {
          TLOG_TRACE("keyPath not found : %@.total, in dic : %@", name, reply);
          continue;
        }
        total = t.longLongValue();
        break;
      }
    }
    if (index == 0) {
      refresh = true;
    } else if (total < limit * (index + 1)) {
      // The page just read was not full: ask for it again next time to pick up additions.
      index -= 1;
    }
  } else {
    base::Value found = findKey(reply, "all");
    if (!found) found = findKey(reply, "after");
    if (!found) found = findKey(reply, "before");
    if (!found) {
      // A reply without paging members ends the list.
      if (auto range = urlRangeForKey(key)) range->all = true;
      return false;
    }
    after = found["after"].longLongValue();
    before = found["before"].longLongValue();
    all = found["all"].boolValue();
  }
  if (limit == 0 && findParam(fullURL, "limit", false)) limit = paramInt(fullURL, "limit");

  std::shared_ptr<URLRange> range = urlRangeForKey(key);
  if (!range) {
    range = std::make_shared<URLRange>();
    range->after = after;
    range->before = before;
    range->all = all;
    range->index = index;
    if (index == 0 || after > 0 || before > 0 || all) {
      setURLRange(range, key);
      refresh = true;
    }
  } else {
    range->index = index;
    if (after <= range->after) {
      if (before != 0 && range->before != 0 && before < range->before) range->before = before;
    } else {
      if (before > range->after) {
        // Newer entries that do not join what was read: the list starts afresh.
        range->before = before;
        refresh = true;
      }
      range->after = after;
    }
    if (all && !(after == 1 && before == 0)) range->all = true;
    if (after == 1) {
      range->all = all;
      refresh = true;
    }
    if (before == 0 && findParam(fullURL, "before", false)) range->all = true;
  }
  range->limit = limit;

  if (isSyncURL(key)) {
    auto store = syncStore();
    std::int64_t stored = store->storedAfter(key);
    if (range->after == stored) {
      all = true;  // nothing newer arrived
    } else {
      store->save(base::Value::dictionary(
          {{"_syn_server_url", base::Value(key)},
           {"_syn_server_after",
            base::Value(base::format("%lld", static_cast<long long>(range->after)))}}));
    }
    refresh = false;
    range->all = all;
  }
  return refresh;
}

// ---- sync URLs ----

void UpLoadResource::addSyncURL(const std::string& url, const std::string& verify) {
  std::string key = removeVersionFromURLString(url);
  syncStore()->save(base::Value::dictionary(
      {{"_syn_server_url", base::Value(key)}, {"_syn_server_verify", base::Value(verify)}}));
  std::lock_guard<std::mutex> lock(tables_->syncMutex);
  tables_->SyncURLDic[key] = verify;
}

void UpLoadResource::removeSyncURL() {
  std::lock_guard<std::mutex> lock(tables_->syncMutex);
  tables_->SyncURLDic.clear();
}

void UpLoadResource::removeSyncURL(const std::string& url) {
  std::string key = removeVersionFromURLString(url);
  std::lock_guard<std::mutex> lock(tables_->syncMutex);
  tables_->SyncURLDic.erase(key);
}

bool UpLoadResource::isSyncURL(const std::string& urlKey) const {
  std::lock_guard<std::mutex> lock(tables_->syncMutex);
  return tables_->SyncURLDic.count(urlKey) != 0;
}

void UpLoadResource::runSyncContinuation(const std::string& urlKey, int type) {
  std::shared_ptr<URLRange> range = urlRangeForKey(urlKey);
  if (!range || type == 0) return;
  std::int64_t limit;
  {
    std::lock_guard<std::mutex> paging(tables_->pagingMutex);
    if (range->all) return;
    limit = range->limit;
  }
  const char* sep = urlKey.find('?') != std::string::npos ? "&" : "?";
  std::string next = limit > 0 ? base::format("%@%@after=0&limit=%lld", urlKey, sep,
                                              static_cast<long long>(limit))
                               : base::format("%@%@after=0", urlKey, sep);
  Global::sendMessage(type, base::Value(next));
}

// ---- file downloads of outbox jobs ----

std::string UpLoadResource::stagingPathForURL(const std::string& url) {
  std::string folder = base::AppFolders::ensureSubfolder(base::AppFolders::caches(), "downloadTmp");
  return base::stringByAppendingPathComponent(folder, base::Crypto::md5Hex(url));
}

void UpLoadResource::downloadWithURL(const std::string& url, const std::string& dstPath,
                                     const base::Value& envelope) {
  auto request = net::HttpRequest::create(url);  // a download carries no credentials
  request->setDownloadDestinationPath(dstPath);
  request->setTemporaryFileDownloadPath(stagingPathForURL(url));
  request->setAllowResumeForFileDownloads(true);
  request->setTimeout(30.0);
  request->setUserInfo(envelope);

  base::Value taskRow = envelope[kKeyTask];
  auto broadcastFailure = [this, &url, &envelope, taskRow](net::HttpRequest& r) {
    TLOG_DEBUG("download file failed!");
    base::Value env = envelope;
    if (env.isDictionary()) env.set(kKeyURL, url);
    net::NetError error = r.error();
    if (env.isDictionary() && error) env.set(kKeyNetworkError, errorValue(error));
    if (env.isDictionary()) env.set(kKeyHttpCode, r.responseStatusCode());
    updateJob(envelope, kJobRetry);
    Global::sendMessageToControllers(
        getTaskType(taskRow, requestKey("GET", removeVersionFromURLString(url))), kResultFailed,
        env);
  };
  net::HttpRequest::Callbacks callbacks;
  callbacks.finished = [&, broadcastFailure](net::HttpRequest& r) {
    if (r.responseStatusCode() >= 300) {
      // The answer is not the file: nothing may be left at the destination.
      base::FileUtil::removeItem(dstPath);
      broadcastFailure(r);
      return;
    }
    TLOG_DEBUG("download file successed!");
    updateJob(envelope, kJobDone);
    base::Value arg = base::Value::dictionary();
    if (taskRow) arg.set(kKeyTask, taskRow);
    arg.set(kKeyURL, removeVersionFromURLString(url));
    arg.set(kKeyDstPath, dstPath);
    Global::sendMessageToControllers(
        getTaskType(taskRow, requestKey("GET", removeVersionFromURLString(url))), 0, arg);
  };
  callbacks.failed = broadcastFailure;
  request->setCallbacks(std::move(callbacks));
  client_->startSynchronous(request);
}
