#include "TabrinFoundation/BaseViewController.h"

#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/ThreadCheck.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

BASE_REGISTER_CLASS(BaseViewController, ui::ViewController)

BaseViewController::BaseViewController() = default;

BaseViewController::~BaseViewController() {
  Global::removeController(this);
  std::vector<base::Value> requests;
  {
    std::lock_guard<std::mutex> lock(requestDicLock_);
    if (auto dic = requestDic.dictionaryRef()) {
      for (const auto& [key, value] : *dic) {
        if (value.isString()) requests.push_back(value);
      }
    }
  }
  // The engine sends one request for every screen that asked for the same URL: cancelling it
  // while another screen still waits would leave that screen without its result.
  for (const auto& request : requests) {
    if (!Global::isRequestAwaited(request)) RequestEngineCalls::cancelRequest(request.string(), "GET");
  }
}

void BaseViewController::didInit() {
  BASE_CHECK_MAIN_THREAD();
  Global::addController(std::static_pointer_cast<BaseViewController>(shared_from_this()));
}

void BaseViewController::PreProcessMessage(int type, int result, base::Value) {
  if (result == -2) return;
  std::lock_guard<std::mutex> lock(requestDicLock_);
  requestDic.removeKey(base::format("%d", type));
}

bool BaseViewController::handleMessage(int, int, base::Value) { return false; }

void BaseViewController::PostProcessMessage(int, int, base::Value) {}

bool BaseViewController::handleWebProxy(int, base::Value) { return false; }

void BaseViewController::sendMessage(int type, base::Value arg) {
  if (arg.isNil()) {
    Global::sendMessage(type, std::move(arg));
    return;
  }
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  base::Value recorded = arg;
  Global::sendMessage(type, std::move(arg), [weakSelf, type, recorded]() {
    auto self = std::static_pointer_cast<BaseViewController>(weakSelf.lock());
    if (!self) return;
    std::lock_guard<std::mutex> lock(self->requestDicLock_);
    if (!self->requestDic.isDictionary()) self->requestDic = base::Value::dictionary();
    self->requestDic.set(base::format("%d", type), recorded);
  });
}

base::Value BaseViewController::sendMessageSync(int type, base::Value arg) {
  BASE_CHECK_MAIN_THREAD();
  return Global::sendMessageSync(type, std::move(arg));
}

void BaseViewController::requestWithRelativePath(const std::string& relativePath,
                                                 int messageType) {
  const char* method = nullptr;
  switch (messageType) {
    case kTaskMsgWebProxyGet: method = "GET"; break;
    case kTaskMsgWebProxyPost: method = "POST"; break;
    case kTaskMsgWebProxyDelete: method = "DELETE"; break;
    case kTaskMsgWebProxyPut: method = "PUT"; break;
    default: return;
  }
  if (messageType != kTaskMsgWebProxyGet && CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(weak_from_this().lock()));
    return;
  }
  RequestEngineCalls::request(relativePath, method, messageType);
}

base::Value BaseViewController::pendingRequests() const {
  std::lock_guard<std::mutex> lock(requestDicLock_);
  return requestDic.isDictionary() ? requestDic.copy() : base::Value::dictionary();
}

bool BaseViewController::isWaitingFor(const base::Value& request) const {
  std::lock_guard<std::mutex> lock(requestDicLock_);
  if (auto dic = requestDic.dictionaryRef()) {
    for (const auto& [key, value] : *dic) {
      if (value == request) return true;
    }
  }
  return false;
}
