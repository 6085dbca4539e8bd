// The share-sync chooser a form embeds to post its text to the user's outside accounts too:
// one "同步分享" box and the Sina Weibo, QQ and Renren buttons. The selection starts from the
// authorised accounts each time the view loads; a tap on an unauthorised service opens its
// authorisation instead, and the service is selected when the host screen shows again with the
// account authorised, or when the manager reports it authorised later (700004, which the
// chooser claims for the authorisation it started: QQ and Renren close their page before
// their sign-in has ended). shareDone() posts the share text, without a picture and without the
// app's signature, to every selected service through the session's outside-account manager,
// which reports each outcome.
//
// Share types here: 2 QQ, 3 Sina Weibo, 4 Renren (weibo types 1, 2, 3); the others are never
// selected.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "TabrinFoundation/BaseViewController.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"
#include "UI/Weibo/Views/ShareView.h"

class WeiboManager;

class WeiboShareController : public BaseViewController, public ShareViewDelegate, public WeiboDataSource {
  BASE_DECLARE_CLASS(WeiboShareController)

 public:
  // The height a host gives the chooser's view.
  static constexpr double kViewHeight = 107;

  WeiboShareController();
  ~WeiboShareController() override;
  // Takes the session's manager.
  void didInit() override;
  static std::shared_ptr<WeiboShareController> initWithShareText(const std::string& text);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  const std::string& shareText() const { return shareText_; }
  void setShareText(const std::string& text) { shareText_ = text; }
  // Posts the share text to the selected services; nothing when none is selected.
  void shareDone();

  // ---- ShareViewDelegate ----
  void selectForShareType(int shareType, int weiboType) override;
  void setAllShare(bool all) override;

  bool isCancellAllShare() const;
  bool isShareTypeSelected(int shareType) const;
  // 1, 2, 3 give 2, 3, 4; anything else -1.
  static int shareTypeForWeiboType(int weiboType);
  // The weibo type whose authorisation the chooser started; -1 for none.
  int authoringWeiboType() const { return authoringWeiboType_; }
  ShareView* shareView() const { return shareView_.get(); }

  // ---- WeiboDataSource: the chooser's own post task carries nothing ----
  std::shared_ptr<ShareObject> shareObject() override { return nullptr; }
  base::Value tabrinShareObject() override { return base::Value(); }
  std::string tabrinShareURL() override { return {}; }
  int tabrinShareMessageType() override { return 0; }

 private:
  bool isAuthValid(int weiboType) const;
  void showSelection(int shareType);
  void selectAuthorised(int weiboType);
  // Each chooser's flag: set where `all` and its account is authorised; the boxes shown so.
  void chooseAuthorised(bool all);

  std::shared_ptr<ShareView> shareView_;
  std::string shareText_;
  std::weak_ptr<WeiboManager> weiboManager_;
  std::array<bool, 9> shareFlags_{};
  int authoringWeiboType_ = -1;
  // The weibo type whose 700004 the chooser claims; -1 for none.
  int claimedWeiboType_ = -1;
};
