/*
 * Forwards each static call to one shared backend, made on first use unless a replacement was set
 * before. The mutex guards the slot alone: a call copies the shared pointer under the lock and
 * runs the backend after releasing it, so backend calls from several threads can overlap.
 */
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

#include <mutex>

#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResourceCalls.h"

namespace {

std::mutex& backendMutex() {
  // Allocated once and never freed, so a call made while static objects are destroyed at exit
  // still finds a live mutex.
  static std::mutex* m = new std::mutex();
  return *m;
}
std::shared_ptr<RequestEngineCalls::Backend>& backendSlot() {
  static auto* slot = new std::shared_ptr<RequestEngineCalls::Backend>();
  return *slot;
}

// Returned by value: the copy keeps the backend alive through a call even if the slot is replaced
// meanwhile.
std::shared_ptr<RequestEngineCalls::Backend> backend() {
  std::lock_guard<std::mutex> lock(backendMutex());
  // The constructor runs with the lock held, so it must not call RequestEngineCalls, which would
  // lock the same non-recursive mutex again.
  if (!backendSlot()) backendSlot() = std::make_shared<UpLoadResourceCalls>();
  return backendSlot();
}

}  // namespace

RequestEngineCalls::Backend::~Backend() = default;
void RequestEngineCalls::Backend::setLogin(const std::string&) {}
void RequestEngineCalls::Backend::setPassword(const std::string&) {}

bool RequestEngineCalls::sendRequest(const base::Value& url, int type, const TaskHook& hook) {
  return backend()->sendRequest(url, type, hook);
}
void RequestEngineCalls::cancelRequest(const std::string& url, const std::string& method) {
  backend()->cancelRequest(url, method);
}
void RequestEngineCalls::request(const std::string& relativePath, const std::string& method,
                                 int type) {
  backend()->request(relativePath, method, type);
}
void RequestEngineCalls::postRequest(const base::Value& url, int type) {
  backend()->postRequest(url, type);
}
void RequestEngineCalls::resendTaskByTaskId(const std::string& taskId, int refreshType) {
  backend()->resendTaskByTaskId(taskId, refreshType);
}
void RequestEngineCalls::setVersionMark(const std::string& mark) { backend()->setVersionMark(mark); }
base::Value RequestEngineCalls::searchSynAfterWithURL(const base::Value& url) {
  return backend()->searchSynAfterWithURL(url);
}

void RequestEngineCalls::setLogin(const std::string& login) { backend()->setLogin(login); }
void RequestEngineCalls::setPassword(const std::string& password) { backend()->setPassword(password); }

void RequestEngineCalls::setBackendForTesting(std::shared_ptr<Backend> replacement) {
  std::lock_guard<std::mutex> lock(backendMutex());
  // Null empties the slot; the next call then makes a new UpLoadResourceCalls, not the earlier
  // object.
  backendSlot() = std::move(replacement);
}
