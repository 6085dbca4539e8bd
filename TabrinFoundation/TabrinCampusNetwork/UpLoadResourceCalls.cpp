/*
 * Passes each call to a shared engine object and keeps no state of its own. A resend goes to
 * OutboxRunner, and the rest goes to UpLoadResource. Most calls pass straight through; request()
 * first turns a relative path into a full URL, and searchSynAfterWithURL() first reduces its URL
 * to the key used by the mark store.
 */
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResourceCalls.h"

#include <memory>

#include "Platform/Base/Logging.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/SyncMarkStore.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

bool UpLoadResourceCalls::sendRequest(const base::Value& url, int type, const TaskHook& hook) {
  return UpLoadResource::sharedInstance()->sendRequest(url, type, hook);
}

void UpLoadResourceCalls::cancelRequest(const std::string& url, const std::string& method) {
  UpLoadResource::sharedInstance()->cancelRequest(base::Value(url), method);
}

void UpLoadResourceCalls::request(const std::string& relativePath, const std::string& method,
                                  int type) {
  // The engine is still called when no URL comes back. It gets a null Value instead of an empty
  // string, so the refusal takes the engine's own path for a missing URL.
  std::string url = ApiURL::forRelativePath(relativePath);
  if (url.empty()) TLOG_WARN("web bridge path refused: %@", relativePath);
  // An empty URL is reported to the page's screen like a missing one.
  UpLoadResource::sharedInstance()->request(url.empty() ? base::Value() : base::Value(url),
                                            method, type);
}

void UpLoadResourceCalls::postRequest(const base::Value& url, int type) {
  UpLoadResource::sharedInstance()->postRequest(url, type);
}

void UpLoadResourceCalls::resendTaskByTaskId(const std::string& taskId, int refreshType) {
  OutboxRunner::sharedInstance()->resendTaskByTaskId(taskId, refreshType);
}

void UpLoadResourceCalls::setVersionMark(const std::string& mark) {
  UpLoadResource::sharedInstance()->setVersion_mark(mark);
}

base::Value UpLoadResourceCalls::searchSynAfterWithURL(const base::Value& url) {
  // A value that is not a string, null included, gives a null Value, and the mark store is not
  // asked.
  if (!url.isString()) return {};
  auto engine = UpLoadResource::sharedInstance();
  // The store is searched by the URL without its version, so a change of version mark does not
  // change the key.
  std::string key = engine->removeVersionFromURLString(url.string());
  return base::Value(engine->syncMarkStore()->searchSynAfterWithURL(key));
}

void UpLoadResourceCalls::setLogin(const std::string& login) {
  UpLoadResource::sharedInstance()->setLogin(login);
}

void UpLoadResourceCalls::setPassword(const std::string& password) {
  UpLoadResource::sharedInstance()->setPassword(password);
}
