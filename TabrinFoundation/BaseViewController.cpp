#include "TabrinFoundation/BaseViewController.h"

#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/ThreadCheck.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/View.h"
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
  setEdgesForExtendedLayout(preferredEdgesForExtendedLayout());
}

void BaseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  if (prefersStatusBarBackground()) {
    auto band = std::make_shared<ui::View>(
        gfx::Rect(0, 0, ui::Screen::mainScreen().bounds().width(), kStatusBarHeight));
    const double grey = 38.0 / 255.0;
    band->setBackgroundColor(gfx::Color(grey, grey, grey, 1.0));
    view()->addSubview(band);
  }
  topOffset_ = kStatusBarHeight;
}

void BaseViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  isAppearing_ = true;
}

void BaseViewController::viewDidDisappear(bool animated) {
  ui::ViewController::viewDidDisappear(animated);
  isAppearing_ = false;
}

void BaseViewController::pushViewController(const std::shared_ptr<ui::ViewController>& controller,
                                            bool animated) {
  if (auto nav = navigationController()) nav->pushViewController(controller, animated);
}

void BaseViewController::pushViewControllerWithClass(const base::Class* cls, bool animated,
                                                     bool smartMode) {
  auto nav = navigationController();
  if (!nav || !cls) return;
  auto screen = std::dynamic_pointer_cast<ui::ViewController>(cls->createInstance());
  if (!screen) return;
  if (smartMode) {
    const auto& stack = nav->viewControllers();
    const std::size_t n = stack.size();
    if (n > 0) {
      const auto& last = stack[n - 1];
      const base::Class* lastClass = last->getClass();
      std::shared_ptr<ui::ViewController> candidate = last;
      for (std::size_t i = 3; i <= n; i += 2) {
        const auto& a = stack[n - i];
        const auto& b = stack[n - i + 1];
        if (a->getClass() != lastClass || b->getClass() != cls) break;
        candidate = a;
      }
      if (candidate != last) nav->popToViewController(candidate, false);
    }
  }
  nav->pushViewController(screen, animated);
}

bool BaseViewController::compatibleWithClass(const base::Class* cls) const {
  return cls && getClass() == cls;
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
