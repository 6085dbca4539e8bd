#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResourceCalls.h"

#include <memory>

#include "Platform/Base/Logging.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/SyncMarkStore.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

std::string UpLoadResourceCalls::apiURLForRelativePath(const std::string& relativePath) {
  std::string path = relativePath;
  std::string pathPart = path.substr(0, path.find_first_of("?#"));
  bool bad = path.empty() || path[0] != '/' || path.find("//") != std::string::npos ||
             path.find('\\') != std::string::npos || path.find("://") != std::string::npos;
  // ".." as a whole segment, also percent-encoded.
  for (std::string seg : {"/..", "/%2e%2e", "/%2E%2E", "/.%2e", "/%2e."}) {
    std::size_t at = pathPart.find(seg);
    while (!bad && at != std::string::npos) {
      std::size_t end = at + seg.size();
      if (end == pathPart.size() || pathPart[end] == '/') bad = true;
      at = pathPart.find(seg, at + 1);
    }
  }
  if (bad) return {};
  std::string base = UpLoadResource::apiBase();
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

bool UpLoadResourceCalls::sendRequest(const base::Value& url, int type, const TaskHook& hook) {
  return UpLoadResource::sharedInstance()->sendRequest(url, type, hook);
}

void UpLoadResourceCalls::cancelRequest(const std::string& url, const std::string& method) {
  UpLoadResource::sharedInstance()->cancelRequest(base::Value(url), method);
}

void UpLoadResourceCalls::request(const std::string& relativePath, const std::string& method,
                                  int type) {
  std::string url = apiURLForRelativePath(relativePath);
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
  if (!url.isString()) return {};
  auto engine = UpLoadResource::sharedInstance();
  std::string key = engine->removeVersionFromURLString(url.string());
  return base::Value(engine->syncMarkStore()->searchSynAfterWithURL(key));
}
