// "转发到哪里?": the full-screen share of a post or news item. The user writes a comment,
// @-mentions friends and shares in one go to the campus hall, QQ, Sina Weibo, Renren and
// chosen friends; a separate area sends the item to WeChat moments.
//
// The outside targets start selected when their account is authorised; turning one on without
// an authorisation opens the service's sign-in and selects the service once the account is
// authorised (when the screen shows again, or when the authorisation's broadcast 700004 comes
// after that); an authorisation that does not complete changes nothing. A data source may disable targets; the own space is always
// disabled. Guests are sent to log in (700050) instead of selecting or sending.
//
// Sending: the friends get the item at once (100050); with no outside service and no campus
// hall the screen closes. The data source posts to the campus hall itself and names the result
// that ends that share. The outside posts go through the manager with the share link: a ready
// link of the data source, or the one asked of the server (700629) for its message id; when
// that request fails the posts go out without a link of ours (the services' short links
// apply). The screen waits, under "正在分享...", for the link, the campus share's result and
// the post task's own result, then closes.
//
// Opened by class name, the argument is {"dataSource": the share data source, an object that
// answers WeiboDataSource (usually the screen that shares)}; the manager is the session's.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Group/InviteFriendDelegate.h"
#include "UI/PersonalMessage/Controllers/FriendPickerDelegate.h"
#include "UI/Weibo/Controllers/WechatConnector.h"

namespace ui {
class ProgressHUD;
}
class ControlsKeepTheirTaps;
class DMFriend;
class WeiboDataSource;
class WeiboEditView;
class WeiboManager;
class WeiboPostTask;

class WeiboShareViewController : public TabrinContainerController,
                                 public FriendPickerDelegate,
                                 public InviteFriendDelegate {
  BASE_DECLARE_CLASS(WeiboShareViewController)

 public:
  static constexpr const char* kTitle = "转发到哪里?";
  static constexpr const char* kWaitingText = "正在分享...";
  static constexpr const char* kAtConfirmTitle = "确定";
  static constexpr int kMaxFriends = 10;
  static constexpr int kShareTypeCount = 9;
  static constexpr int kShareSpace = 0;
  static constexpr int kShareCampus = 1;
  static constexpr int kShareFriends = 5;
  static constexpr std::size_t kWeiboTextLimit = 140;

  WeiboShareViewController();
  ~WeiboShareViewController() override;

  // Before the view loads.
  void initWithWeiboManager(std::shared_ptr<WeiboManager> manager);
  void initWithWeiboManager(std::shared_ptr<WeiboManager> manager, std::shared_ptr<WeiboDataSource> dataSource);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  // Takes up an authorisation started here that has completed.
  void viewWillAppear(bool animated) override;
  // Claims 700004 (and takes up the authorisation it completes); follows the link, the campus share and the post task's result.
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- the card's actions ----
  void actionSelect(int tag);
  void actionSend();
  void actionCancel();
  void actionat();
  void actionShareToWechat();

  // ---- pickers ----
  // The @-picker's choice: {"FriendArr": the DMFriend records}.
  void confirmInviteFriend(const base::Value& dic) override;
  void friendPickerDidPickFriends(FriendPickerController& picker, const std::vector<base::Value>& friends) override;
  // A single friend picked: the item goes to that friend at once.
  void didSelectFriend(const base::Value& row, ui::ViewController& picker);

  static int shareTypeForWeiboType(int weiboType);
  bool isOuterWeiboSelected() const { return false; }

  // The WeChat moments message: {"title", "description", "thumb", "url", "scene"}.
  WechatConnector::MediaMessage wechatMessage() const;

  bool shareFlag(int shareType) const;
  int authoringWeiboType() const { return authoringWeiboType_; }
  int waitingCount() const { return waitingCount_; }
  int postCount() const { return postCount_; }
  int shareToCampusMsgType() const { return shareToCampusMsgType_; }
  const std::string& shareHtmlURL() const { return shareHtmlURL_; }
  // The server address the link is asked of; "" when the data source gave a ready link or no id.
  const std::string& linkRequestURL() const { return linkRequestURL_; }
  const std::shared_ptr<WeiboPostTask>& postTask() const { return postTask_; }
  const std::vector<std::shared_ptr<DMFriend>>& atFrindsArr() const { return atFrindsArr_; }
  const std::vector<std::string>& pickedIdList() const { return pickedIdList_; }
  WeiboEditView* weiboEditView() const { return weiboEditView_.get(); }
  ui::ProgressHUD* progressView() const { return progressView_.get(); }

 private:
  void selectForShareType(int shareType);
  // Selects the service whose authorisation started here once it is valid.
  void takeUpAuthorisation();
  void selectForShareType(int shareType, int weiboType);
  void setShareFlag(bool selected, int shareType);
  void refreshAtView();
  void showStudent();
  void sendToFriends(const std::vector<std::string>& ids);
  void doSend();
  void raiseWaiting();
  void lowerWaiting();
  void popIfTop();
  bool stopGuest();
  std::string commentText() const;

  std::shared_ptr<WeiboEditView> weiboEditView_;
  std::shared_ptr<WeiboManager> weiboManager_;
  std::array<bool, kShareTypeCount> shareFlags_{};
  int authoringWeiboType_ = -1;
  std::shared_ptr<WeiboDataSource> dataSource_;
  std::shared_ptr<ui::ProgressHUD> progressView_;
  // The editing tap's delegate (held weakly by the recogniser).
  std::shared_ptr<ControlsKeepTheirTaps> keepTaps_;
  int shareToCampusMsgType_ = 0;
  int waitingCount_ = 0;
  int postCount_ = 0;
  bool linkPending_ = false;
  std::shared_ptr<WeiboPostTask> postTask_;
  std::vector<std::shared_ptr<DMFriend>> atFrindsArr_;
  std::vector<std::string> pickedIdList_;
  std::string shareHtmlURL_;
  std::string linkRequestURL_;
};
