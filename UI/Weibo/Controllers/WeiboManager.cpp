#include "UI/Weibo/Controllers/WeiboManager.h"

#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/Session/WeiboManagerSlot.h"
#include "UI/Settings/AccountBindController.h"
#include "UI/Weibo/Controllers/Renren.h"
#include "UI/Weibo/Controllers/SinaWeibo.h"
#include "UI/Weibo/Controllers/TencentEngine.h"
#include "UI/Weibo/Models/ThirdPartyProfile.h"

BASE_REGISTER_CLASS(WeiboManager, base::Object)

namespace {

// The binding screen's authoriser: whichever manager the session has at the time.
class SessionAuthoriser : public ThirdPartyAuthoriser {
 public:
  void authoriseForWeiboType(int type) override {
    if (auto manager = WeiboManager::current()) manager->authoriseForWeiboType(type);
  }
  base::Value thirdPartyAccountInfoForWeiboType(int type) override {
    auto manager = WeiboManager::current();
    return manager ? manager->thirdPartyAccountInfoForWeiboType(type) : base::Value();
  }
};

const bool kBindingAuthoriserSet = [] {
  AccountBindController::setThirdPartyAuthoriser(std::make_shared<SessionAuthoriser>());
  return true;
}();

}  // namespace

WeiboManager::WeiboManager() = default;
WeiboManager::~WeiboManager() = default;

void WeiboManager::didInit() {
  base::Object::didInit();
  auto self = std::static_pointer_cast<WeiboManager>(shared_from_this());
  std::weak_ptr<WeiboEngineDelegate> delegate = self;
  sinaweibo_ = SinaWeibo::weiboEngine();
  tencent_ = TencentEngine::weiboEngine();
  renren_ = Renren::weiboEngine();
  for (WeiboEngine* engine : {static_cast<WeiboEngine*>(sinaweibo_.get()), static_cast<WeiboEngine*>(tencent_.get()),
                              static_cast<WeiboEngine*>(renren_.get())}) {
    engine->setDelegate(delegate);
  }
  setRootViewController(CampusSingleton::sharedInstance()->rootViewController());
}

std::shared_ptr<WeiboManager> WeiboManager::current() {
  return base::cast<WeiboManager>(WeiboManagerSlot::weiboManager());
}

void WeiboManager::setRootViewController(const std::shared_ptr<ui::ViewController>& root) {
  root_ = root;
  for (WeiboEngine* engine : {static_cast<WeiboEngine*>(sinaweibo_.get()), static_cast<WeiboEngine*>(tencent_.get()),
                              static_cast<WeiboEngine*>(renren_.get())}) {
    if (engine) engine->setRootViewController(root);
  }
}

WeiboEngine* WeiboManager::engineForType(int type) const {
  switch (type) {
    case kQQ: return tencent_.get();
    case kSina: return sinaweibo_.get();
    case kRenren: return renren_.get();
    default: return nullptr;
  }
}

bool WeiboManager::isAuthValidForWeiboType(int type) const {
  WeiboEngine* engine = engineForType(type);
  return engine && engine->isAuthValid();
}

void WeiboManager::authoriseForWeiboType(int type) { authoriseForWeiboType(type, nullptr); }

void WeiboManager::authoriseForWeiboType(int type, const std::shared_ptr<ui::ViewController>& presenter) {
  if (WeiboEngine* engine = engineForType(type)) engine->logIn(presenter);
}

base::Value WeiboManager::thirdPartyAccountInfoForWeiboType(int type) {
  WeiboEngine* engine = engineForType(type);
  if (!engine) return base::Value();
  base::Value info = base::Value::dictionary({{"open_id", base::Value(engine->accountId())},
                                              {"token", base::Value(engine->accessToken())}});
  // Not known after a restart: the lifetime is not stored.
  if (!engine->expiresTime().empty()) info.set("expires_time", base::Value(engine->expiresTime()));
  return info;
}

void WeiboManager::saveAuthoriseInfoForWeiboType(int type) {
  if (WeiboEngine* engine = engineForType(type)) engine->saveAuthorizeData();
}

void WeiboManager::requestProfileForWeiboType(int type) {
  if (WeiboEngine* engine = engineForType(type)) engine->requestProfile();
}

void WeiboManager::engineDidLogIn(WeiboEngine& engine) {
  // The Sina Weibo page waits for the token exchange; the others have closed themselves.
  if (engine.weiboType() == kSina) engine.closeAuthorizeView();
  Global::sendMessageToControllers(kTaskMsgOutsideAuthorized, engine.weiboType(), base::Value());
}

void WeiboManager::engineLogInDidFail(WeiboEngine& engine) {
  TLOG_WARN("outside account %d not authorised", engine.weiboType());
  if (engine.weiboType() == kSina) ResourceHandler::showToast("新浪微博登录失败！");
}

void WeiboManager::engineDidAnswerProfile(WeiboEngine& engine, std::shared_ptr<ThirdPartyProfile> profile) {
  Global::sendMessageToControllers(kTaskMsgOutsideProfile, engine.weiboType(),
                                   profile ? base::Value(std::static_pointer_cast<base::Object>(profile))
                                           : base::Value());
}
