// UpLoadResource: the request engine, the one object through which the app talks to the API
// server. Every outcome reaches the screens as a result broadcast on the bus
// (Global::sendMessageToControllers); no caller waits for the network.
//
//   auto engine = UpLoadResource::sharedInstance();
//   engine->setLogin(mobile); engine->setPassword(password); engine->setVersion_mark(mark);
//   engine->sendRequest(url, 700112, hook);   // plain GET: true when queued
//   engine->cancelRequest(url, "GET");        // stops it; nothing is broadcast for it
//
// Result codes: 0 success, the server's whole-number "status" otherwise, -1 for any failure
// (HTTP status other than 200, no answer, a body that is not a JSON object, a status that is
// not a whole number), -2 for an unusable URL at the entry point.
//
// Reply argument: the reply's members plus "refresh_flag" ("1"/"0"), "VxUploadModule_url"
// (the URL key) and, for outbox jobs, "key_task". Failure argument: "VxUploadModule_url",
// "VxUploadModule_httpcode" (0 when no answer came), "VxUploadModule_netWorkError" (a
// dictionary: domain, code, description) and "key_task" for outbox jobs. Both carry, for a
// plain GET, "VxUploadModule_requestUrl": the URL exactly as its sender asked for it (paging
// part included, before the engine filled in a page), so that two pages of one list, which
// share their URL key, can tell their replies apart. A GET of a list read to its end is
// answered at once, result 0, with only those two URL keys, refresh flag "0" and
// "VxUploadModule_listComplete" true.
//
// Credentials and the version mark go only on HTTPS requests under the API base (the
// setting "api_base"); they never reach another host or a log line.
//
// URL key: the URL text without the version mark and without its paging part, which starts
// at the first query parameter named after, before, limit or index (any letter case).
// Request key: "<METHOD>:<URL key>".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/TaskHook.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestRegistry.h"

namespace base {
class DispatchQueue;
}
namespace net {
class HttpClient;
class HttpRequest;
}  // namespace net
class SyncMarkStore;
class URLRange;

class UpLoadResource : public base::Object {
 public:
  // Result codes of the engine's own failures.
  static constexpr int kResultFailed = -1;
  static constexpr int kResultBadURL = -2;

  // Keys of the result argument.
  static constexpr const char* kKeyURL = "VxUploadModule_url";
  static constexpr const char* kKeyHttpCode = "VxUploadModule_httpcode";
  static constexpr const char* kKeyNetworkError = "VxUploadModule_netWorkError";
  static constexpr const char* kKeyRequestURL = "VxUploadModule_requestUrl";
  // True in the answer the engine gives at once, without a request, to a GET of a list read
  // to its end (that answer carries the two URL keys above and a refresh flag "0" too).
  static constexpr const char* kKeyListComplete = "VxUploadModule_listComplete";
  static bool isCompleteListAnswer(const base::Value& arg) { return arg[kKeyListComplete].boolValue(); }
  // That answer for a GET of `askedURL` (as its sender gave it), whose URL key is `urlKey`.
  static base::Value completeListAnswer(const std::string& urlKey, const std::string& askedURL);
  // The same for a URL without the version mark (its key is the URL without its paging part).
  static base::Value completeListAnswer(const std::string& askedURL);
  // Whether a result is a failure on the way (no network, a time-out: −1 and no HTTP status),
  // as against the server's refusal (−1 with the HTTP status it answered, or its own status):
  // only the first is reported to the user as a network failure.
  static bool isTransportFailure(int result, const base::Value& arg) {
    return result == -1 && arg[kKeyHttpCode].intValue() == 0;
  }
  static constexpr const char* kKeyDstPath = "VxUploadModule_dstpath";
  static constexpr const char* kKeyRefreshFlag = "refresh_flag";
  // The place of a plain request among all the engine has sent (1, 2, ...), carried by its
  // result: a reply whose place is at most lastSentOrder() taken at some moment was asked for
  // before that moment, so the server answered it from what it knew then.
  static constexpr const char* kKeySentOrder = "VxUploadModule_sentOrder";
  static long long lastSentOrder();
  // Keys of an outbox job envelope (carried as the request's user info).
  static constexpr const char* kKeyTask = "key_task";
  static constexpr const char* kKeyJob = "key_job";
  static constexpr const char* kKeyCallback = "key_callback";

  // Error code of a reply body that is not a JSON object (domain kParseErrorDomain).
  static constexpr const char* kParseErrorDomain = "JsonParseErrorDomain";
  static constexpr int kParseErrorCode = 3840;

  // The engine, created on first use (once, whichever thread asks first). Its creation
  // starts the outbox runner, which from then on listens for "InvokeUploadModule".
  static std::shared_ptr<UpLoadResource> sharedInstance();
  // Drops the shared engine and its outbox runner: GETs in flight are stopped without
  // results. Tests use it to start each case with fresh tables and a client that reads the
  // current settings.
  static void releaseInstance();

  UpLoadResource();
  ~UpLoadResource() override;

  // ---- credentials and identity ----
  void setLogin(std::string login);
  std::string login() const;
  void setPassword(std::string password);
  std::string password() const;
  void setVersion_mark(std::string mark);
  std::string version_mark() const;
  // The API base, read from the setting "api_base" at each call.
  static std::string apiBase();
  // True for HTTPS URLs under the API base: only these carry credentials and the mark.
  static bool isApiURL(const std::string& url);

  // ---- plain requests (any thread; they return at once) ----
  // url: a text (or a URL text value). True when the request was queued; false when the URL
  // is unusable (broadcast -2) or an equal request is pending (nothing broadcast). The hook
  // runs once, on the caller's thread, just before the GET is queued; never when refused.
  bool sendRequest(const base::Value& url, int type, const TaskHook& hook = {});
  bool postRequest(const base::Value& url, int type);
  bool putRequest(const base::Value& url, int type);
  // The web bridge: any of "GET", "POST", "PUT", "DELETE"; not paged. A missing or
  // unusable URL is broadcast with -1.
  void request(const base::Value& url, const std::string& method, int type);
  // True when the request key is pending; otherwise records it under `type`.
  bool HasRequest(const std::string& requestKey, int type);
  // Stops that request if it is in flight and forgets it; nothing is broadcast for it. The
  // request is forgotten at once, so the same URL can be asked again straight after; stopping
  // it runs on "cancelRequestQueue". An argument that is not a text does nothing.
  void cancelRequest(const base::Value& url, const std::string& method);
  // Stops every GET in flight (without results) and forgets every pending request.
  void cancelAllJob();
  // Log-out: cancelAllJob, stop the outbox runner (its rows stay), forget the credentials,
  // and clear the client's session.
  void logOut();

  // ---- request forms ----
  // A new request for the URL: for an API URL with the version mark appended and the Basic
  // credentials set; any other URL unchanged and without credentials.
  std::shared_ptr<net::HttpRequest> authenticatedRequestForURL(const std::string& url) const;
  // The URL with the current version mark appended (API URLs only; others unchanged).
  std::string addVersionToURL(const std::string& url) const;
  std::string removeVersionFromURLString(const std::string& url) const;
  std::string removeVersionFromRequest(const net::HttpRequest& request) const;
  static std::string requestKey(const std::string& method, const std::string& urlKey);

  // ---- paging state ----
  void setURLRange(std::shared_ptr<URLRange> range, const std::string& urlKey);
  std::shared_ptr<URLRange> urlRangeForKey(const std::string& urlKey) const;
  // Moves the list's state by a parsed reply object; returns the refresh flag.
  bool setrequestURLRange(const base::Value& reply, const std::string& fullURL);
  // The paging rewrite of a GET (also used by tests): the text that goes out.
  // `refused` is set when the list is complete and no request should be made.
  std::string rewritePagingURL(const std::string& url, bool* refused);

  // ---- sync URLs ----
  void addSyncURL(const std::string& url, const std::string& verify);
  void removeSyncURL();
  void removeSyncURL(const std::string& url);
  bool isSyncURL(const std::string& urlKey) const;
  void setSyncMarkStore(std::shared_ptr<SyncMarkStore> store);
  // The store in use (the "_syn_server" table unless a test gave another).
  std::shared_ptr<SyncMarkStore> syncMarkStore() const;

  // ---- reply handling (the callbacks of requests the engine started) ----
  void loadingFinished(net::HttpRequest& request);
  void loadingFailed(net::HttpRequest& request);
  // The result code of a reply object: 0 for status "0", the number for a whole decimal
  // number, -1 for anything else.
  static int resultCodeForReply(const base::Value& reply);
  // The message type to broadcast under: the task row's "_task_type" when it is a number,
  // else the pending type of the request key, else 0.
  int getTaskType(const base::Value& taskRow, const std::string& requestKey);

  // ---- file downloads of outbox jobs ----
  // Downloads synchronously on the calling thread (the download queue) through the staging
  // folder; the result is broadcast under the task's type. An API address (HTTPS) carries the
  // session's credentials, any other none; no mark.
  void downloadWithURL(const std::string& url, const std::string& dstPath,
                       const base::Value& envelope);
  // The request downloadWithURL starts: its answer is recorded and broadcast as above (an
  // HTTP status of 400 or more is a failure that leaves no file at the destination);
  // `progress` receives the fraction downloaded.
  std::shared_ptr<net::HttpRequest> jobDownloadRequest(const std::string& url,
                                                       const std::string& dstPath,
                                                       const base::Value& envelope,
                                                       std::function<void(double)> progress = {});
  // "<caches>/downloadTmp/<md5 of the URL>", the folder created when missing.
  static std::string stagingPathForURL(const std::string& url);

  // ---- for the outbox ----
  net::HttpClient& httpClient() const { return *client_; }
  std::shared_ptr<base::DispatchQueue> atachmentQueue() const { return atachmentQueue_; }
  std::shared_ptr<base::DispatchQueue> mainJobQueue() const { return mainJobQueue_; }
  std::shared_ptr<base::DispatchQueue> executeQueue() const { return executeQueue_; }
  std::shared_ptr<base::DispatchQueue> downloadQueue() const { return downloadQueue_; }
  std::shared_ptr<base::DispatchQueue> cancelQueue() const { return cancelQueue_; }
  // Records the outcome of an outbox job; the outbox overrides this through a hook.
  using JobOutcomeHook = std::function<void(const base::Value& jobRef, int status)>;
  void setJobOutcomeHook(JobOutcomeHook hook);

  // Seconds without progress before a plain request fails (30 unless set).
  void setRequestTimeout(double seconds);

  // Pending-request entries (tests and diagnostics).
  std::size_t pendingRequestCount() const;
  std::size_t inFlightGetCount() const;

 private:
  struct Tables;
  // How a request ended: the keys it was sent under, the type its result goes out under
  // (its pending entry already freed), and the reference that keeps it alive meanwhile.
  struct Ended {
    RequestRegistry::Keys keys;
    int type = 0;
    std::shared_ptr<net::HttpRequest> keep;
  };
  Ended endRequest(net::HttpRequest& request);

  // The start of a request on executeQueue.
  void loadData(const std::string& url);
  // `asked`: the plain GET's URL as its sender gave it, handed back with its result.
  void loadData(const std::string& url, const std::string& method, const std::string& asked = {});
  void startRequest(const std::string& url, const std::string& method);
  bool queuePlain(const base::Value& url, const std::string& method, int type,
                  const TaskHook& hook, int badURLResult);
  void parsingFinished(const base::Value& reply, const std::string& parseError,
                       net::HttpRequest& request, const Ended& ended);
  void loadingFailedCallback(net::HttpRequest& request, const Ended& ended);
  void runSyncContinuation(const std::string& urlKey, int type);
  void updateJob(const base::Value& envelope, int status);

  std::unique_ptr<net::HttpClient> client_;
  std::shared_ptr<base::DispatchQueue> atachmentQueue_;
  std::shared_ptr<base::DispatchQueue> mainJobQueue_;
  std::shared_ptr<base::DispatchQueue> executeQueue_;
  std::shared_ptr<base::DispatchQueue> downloadQueue_;
  std::shared_ptr<base::DispatchQueue> cancelQueue_;

  std::unique_ptr<Tables> tables_;

  mutable std::mutex identityMutex_;
  std::string login_;
  std::string password_;
  std::string version_mark_;
};
