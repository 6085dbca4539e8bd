// The session's outside-account manager: the QQ, Sina Weibo and Renren engines of the user
// who was current when it was made (the session drops it at every log-out), the authorisation
// of an account in the in-app page, the account's id and token, the storage of an
// authorisation for the user, and the profile request. It broadcasts 700004 (result: the
// weibo type, no argument) when an account has been authorised and 700005 (result: the weibo
// type, argument: the ThirdPartyProfile or nil) when a profile request has been answered.
//
// Posting: a caller opens a task counting the services it posts to, then posts once per
// service. Every post ends in exactly one answer (the service's, or failure when it was not
// authorised, its picture could not be had or the request failed): a toast of the service
// (none for a service not authorised) and "sendWeiBoResultNotification" with
// {"sendWeiBoResultKey": success, "weiboType": type, "requestID": the post's id}. A task whose
// services have all answered is reported for credits (700623) when one of them took the post.
// Pictures are fetched into the image cache once per URL, however many posts wait for them.
//
// Weibo types: 1 QQ, 2 Sina Weibo, 3 Renren; for any other every operation does nothing,
// answers false or answers nil.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
class WeiboPostItem;
class WeiboPostTask;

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

  // ---- posting ----
  static constexpr const char* kSendWeiBoResultNotification = "sendWeiBoResultNotification";
  static constexpr const char* kSendWeiBoResultKey = "sendWeiBoResultKey";
  // The signature put before a shared text, and the services' limit in UTF-16 units.
  static constexpr const char* kSignText = "【来自 四方校园】";
  static constexpr std::size_t kTextLimit = 140;

  // A new task expecting `count` answers, kept until they have all come.
  std::shared_ptr<WeiboPostTask> postTaskWithPostCount(int count);
  // Posts the text (and the picture at `imageURL`, "" for none) to the service; answers the
  // post's request id.
  int postWeiboWithText(const std::string& text, const std::string& imageURL, int weiboType,
                        const std::shared_ptr<WeiboPostTask>& postTask);
  // A plain status: no task, no signature, no link, no cut. Answers the request id.
  int postInviteText(const std::string& text, int weiboType);
  // The posted text: with `ignoreSignText` the text cut to the limit; otherwise the signature,
  // the text cut to the limit less the link's length, and the link (`shareHtmlURL` when set,
  // else the service's link). Cuts never split a character.
  static std::string makeShareTextWithText(const std::string& text, bool ignoreSignText,
                                           const std::string& thirdPartyLink, const std::string& shareHtmlURL);
  // The configured short link of a service's shares.
  static std::string shareLinkForWeiboType(int weiboType);
  const std::set<std::shared_ptr<WeiboPostTask>>& postTaskSet() const { return postTaskSet_; }
  bool isWaitingForPicWithURL(const std::string& url) const { return waitingItems_.count(url) > 0; }

  // ---- WeiboEngineDelegate ----
  void engineDidLogIn(WeiboEngine& engine) override;
  void engineLogInDidFail(WeiboEngine& engine) override;
  void engineDidAnswerProfile(WeiboEngine& engine, std::shared_ptr<ThirdPartyProfile> profile) override;

 private:
  class PictureFetch;
  void postWeiboWithItem(const std::shared_ptr<WeiboPostItem>& item);
  void postWeiboWithImagePath(const std::shared_ptr<WeiboPostItem>& item, const std::string& imagePath);
  void addWaitItem(const std::shared_ptr<WeiboPostItem>& item);
  void pictureDidArrive(const std::string& url, bool ok);
  // The one answer of a post.
  void completeItem(const std::shared_ptr<WeiboPostItem>& item, bool successfully, bool toast);
  // The same, later on the main thread (for a post that was never sent).
  void completeItemLater(const std::shared_ptr<WeiboPostItem>& item, bool toast);

  std::set<std::shared_ptr<WeiboPostTask>> postTaskSet_;
  struct Waiting {
    std::shared_ptr<PictureFetch> fetch;
    std::vector<std::shared_ptr<WeiboPostItem>> items;
  };
  std::map<std::string, Waiting> waitingItems_;
  std::shared_ptr<SinaWeibo> sinaweibo_;
  std::shared_ptr<TencentEngine> tencent_;
  std::shared_ptr<Renren> renren_;
  std::weak_ptr<ui::ViewController> root_;
};
