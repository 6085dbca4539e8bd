// The session's outside-account manager: the QQ, Sina Weibo and Renren engines of the user
// who was current when it was made (the session drops it at every log-out), the authorisation
// of an account in the in-app page, the account's id and token, the storage of an
// authorisation for the user, and the profile request. It broadcasts 700004 (result: the
// weibo type, no argument) when an account has been authorised and 700005 (result: the weibo
// type, argument: the ThirdPartyProfile or nil) when a profile request has been answered.
//
// Weibo types: 1 QQ, 2 Sina Weibo, 3 Renren; for any other every operation does nothing,
// answers false or answers nil.
#pragma once

#include <memory>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "UI/Settings/ThirdPartyAuthoriser.h"
#include "UI/Weibo/Controllers/WeiboEngineDelegate.h"

namespace ui {
class ViewController;
}
class Renren;
class SinaWeibo;
class TencentEngine;

class WeiboManager : public base::Object, public WeiboEngineDelegate, public ThirdPartyAuthoriser {
  BASE_DECLARE_CLASS(WeiboManager)

 public:
  static constexpr int kQQ = 1;
  static constexpr int kSina = 2;
  static constexpr int kRenren = 3;

  WeiboManager();
  ~WeiboManager() override;
  // Reads the engines of the current user; the session's root screen receives the pages.
  void didInit() override;

  // The session's manager (made on first use).
  static std::shared_ptr<WeiboManager> current();

  bool isAuthValidForWeiboType(int type) const;
  // Shows the service's authorisation page on the root screen's navigation.
  void authoriseForWeiboType(int type) override;
  // The same on the navigation of `presenter` (a screen laid over the root's stack).
  void authoriseForWeiboType(int type, const std::shared_ptr<ui::ViewController>& presenter);
  // {"open_id", "token", "expires_time"} of the authorised account; nil for another type.
  base::Value thirdPartyAccountInfoForWeiboType(int type) override;
  void saveAuthoriseInfoForWeiboType(int type);
  void requestProfileForWeiboType(int type);

  std::shared_ptr<ui::ViewController> rootViewController() const { return root_.lock(); }
  void setRootViewController(const std::shared_ptr<ui::ViewController>& root);
  WeiboEngine* engineForType(int type) const;

  // ---- WeiboEngineDelegate ----
  void engineDidLogIn(WeiboEngine& engine) override;
  void engineLogInDidFail(WeiboEngine& engine) override;
  void engineDidAnswerProfile(WeiboEngine& engine, std::shared_ptr<ThirdPartyProfile> profile) override;

 private:
  std::shared_ptr<SinaWeibo> sinaweibo_;
  std::shared_ptr<TencentEngine> tencent_;
  std::shared_ptr<Renren> renren_;
  std::weak_ptr<ui::ViewController> root_;
};
