// The screen "邀请加入": the friends of the user's linked outside account (Sina Weibo, QQ,
// Renren), a tab per service, pages of 20 from "/campus/auth/friends" (700636, "authUserInfos":
// {"infos", "index", "all"}; only its own requests' pages are taken). While the selected service
// has no bound account the bind footer asks to bind one (LinkedAccountListController). A row's
// button invites the friend: a status on that service mentioning the friend ("@name(id) " on
// Renren, "@name " elsewhere) followed by the invitation text, through the outside-account
// manager; the answer with that post's request id marks the row "已邀请", or toasts a failure.
// An invitation waiting for an authorisation goes out when the authorisation arrives (700004).
//
// Opened by class name: {"weiboType": 1 QQ, 2 Sina Weibo, 3 Renren} ("weiBoType" is read too;
// the list starts on that service's tab) and, optionally, "inviteText": the text every
// invitation carries instead of the app's own.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "UI/Recommend/Controllers/LinkedAccountListController.h"

class ThirdPartyFriend;

class WeiBoFriendController : public LinkedAccountListController {
  BASE_DECLARE_CLASS(WeiBoFriendController)

 public:
  static constexpr int kPageSize = 20;
  static constexpr double kTableTop = 65;
  static constexpr const char* kTitle = "邀请加入";
  static constexpr const char* kInviteFailedToast = "邀请发送失败";
  static constexpr const char* kNotBoundAccountToast = "该授权账号不是绑定账号，无法发出邀请.\n请重新授权~~";

  WeiBoFriendController();
  ~WeiBoFriendController() override;
  void initWithWeiBoType(int type);
  void initWithJS(const base::Value& argument) override;
  // The app's own invitation: the download page's address and the user's name.
  static std::string defaultInviteText();

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  std::string requestURL() const;
  // The row's invite button.
  void actionInvite(int row);
  // Posts the pending invitation; nothing when none is pending.
  void doInvite();
  // The mention that starts an invitation to `person` on the service.
  static std::string mentionOf(const ThirdPartyFriend& person, int weiBoType);

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::string& inviteText() const { return inviteText_; }
  const std::shared_ptr<ThirdPartyFriend>& invitingFriend() const { return invitingFriend_; }
  std::shared_ptr<ThirdPartyFriend> friendAt(std::size_t row) const;

 protected:
  void requestPage() override;
  bool authorisedWhileBound(int type) override;

 private:
  void postDidFinish(const base::Value& userInfo);

  std::string inviteText_;
  std::shared_ptr<ThirdPartyFriend> invitingFriend_;
  // The service and request id of the invitation posted and not answered yet (0: none).
  int invitingType_ = 0;
  int invitingRequestID_ = 0;
  base::NotificationCenter::ObserverToken postToken_;
};
