// The invitation screen: the cover, the two ways to invite (a typed number, or a contact of
// the address book) and three tabs over the record list - every invitation ("已经邀请",
// "%d人"), the ones that earned a reward ("邀请成功", "%d人") and the reward total ("12.34元",
// which opens the pay-out notice).
//
// Made, it asks for the stored records (700415) and the server's list (700414); the list is
// stored (700416) and each store (700417) reads the table again. The SMS text is the server's
// template (700419, kept under "InviteMsg") with the user's name in place of "{name}"; until
// one is known no composer opens. A typed number is checked (700302): a user who has it is
// offered (their space, or the own space), a number nobody has opens the composer. A sent SMS
// is recorded by the core (700418), which stores the local row and, with the server's answer,
// shows the one toast. Address-book numbers lose separators and "+86" before use.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Views/MaskView.h"

class AddessBookInviter;
class DMInviteRecord;
class DMStudent;
class FillPhoneNumberView;
class TitleTypeButton;
namespace ui {
class Button;
class ImageView;
class ProgressHUD;
}  // namespace ui

class InviteFriendControllerNew : public BaseViewController,
                                  public TabrinChildViewProtocol,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public MaskViewDelegate,
                                  public ui::AlertViewDelegate {
  BASE_DECLARE_CLASS(InviteFriendControllerNew)

 public:
  static constexpr const char* kRecordsPath = "/invite/record?after=1";
  static constexpr const char* kMessagePath = "/invite/msg";
  static constexpr const char* kLookupPath = "/search/user?mobile=%@";
  static constexpr const char* kTemplateKey = "InviteMsg";
  static constexpr const char* kNamePlaceholder = "{name}";
  static constexpr const char* kCover = "invite_record_cover.png";
  static constexpr const char* kCellIdentifier = "reCell";
  static constexpr const char* kFastInviteTitle = "快速邀请";
  static constexpr const char* kContactsTitle = "邀请通讯录好友";
  static constexpr const char* kNumberPopupTitle = "邀请号码";
  static constexpr const char* kTipTitle = "提示";
  static constexpr const char* kCheckingText = "号码验证中...";
  static constexpr const char* kBadNumberToast = "号码输入有误";
  static constexpr const char* kTimeoutToast = "亲,网络超时,请稍后再试!";
  static constexpr const char* kOwnNumberQuestion = "亲,您搜索的是自己号码，要进入空间吗？";
  static constexpr const char* kJoinedQuestion = "亲,该号码已经加入四方校园了,要进入他的空间吗？";
  static constexpr const char* kNo = "不";
  static constexpr const char* kYes = "好";
  static constexpr const char* kCountFormat = "%d人";
  static constexpr int kSpaceAlertTag = 20;
  static constexpr double kOverhang = 12;
  static constexpr double kCornerRadius = 8;
  static constexpr double kCoverTop = -30;
  static constexpr double kCoverHeight = 120;
  static constexpr double kHeaderHeight = 160;
  static constexpr double kTabTop = 90;
  static constexpr double kTabHeight = 70;
  static constexpr double kRowHeight = 60;

  InviteFriendControllerNew();
  ~InviteFriendControllerNew() override;
  // Takes the stored template.
  void didInit() override;

  void getData();
  void requestUserIntivation();
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void updateData();
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- tabs and buttons ----
  void invitedHandl();
  void inviteSuceessHandl();
  void getMoney();
  void fastInvite();
  void showContacts();

  // ---- the number popup ----
  void okClick(const base::Value& data, MaskView& view) override;
  void cancelClick(const base::Value& data) override;
  static bool isMobileNumber(const std::string& text);

  // ---- the number check's offer ----
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
  void jumpToSpaceofSearchedStudent();

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // The template with the current student's name.
  static std::string fillTemplate(const std::string& templ);

  const std::optional<std::string>& inviteMsg() const { return inviteMsg_; }
  const std::vector<std::shared_ptr<DMInviteRecord>>& inviteRecordArr() const { return inviteRecordArr_; }
  const std::vector<std::shared_ptr<DMInviteRecord>>& inviteSuccessRecordArr() const { return inviteSuccessRecordArr_; }
  const std::vector<std::shared_ptr<DMInviteRecord>>& shownRecords() const;
  bool isShowAll() const { return isShowAll_; }
  const std::string& totalMoney() const { return totalMoney_; }
  const std::string& phoneStr() const { return phoneStr_; }
  const std::shared_ptr<DMStudent>& studentSearched() const { return studentSearched_; }
  TitleTypeButton* leftBtn() const { return leftBtn_.get(); }
  TitleTypeButton* middleBtn() const { return middleBtn_.get(); }
  TitleTypeButton* rightBtn() const { return rightBtn_.get(); }
  ui::Button* fastInviteButton() const { return fastInviteButton_.get(); }
  ui::Button* contactsButton() const { return contactsButton_.get(); }
  const std::shared_ptr<ui::TableView>& headtable() const { return headtable_; }
  ui::ImageView* headBackGround() const { return headBackGround_.get(); }
  double headerwidth() const { return headerwidth_; }
  std::shared_ptr<FillPhoneNumberView> fastInviteView() const { return fastInviteView_.lock(); }

 private:
  std::shared_ptr<ui::View> makeHeader();
  void markSelected(TitleTypeButton& selected);
  // The inviter that opens the composer with the current template.
  std::shared_ptr<AddessBookInviter> makeInviter();

  std::optional<std::string> inviteMsg_;
  std::vector<std::shared_ptr<DMInviteRecord>> inviteRecordArr_;
  std::vector<std::shared_ptr<DMInviteRecord>> inviteSuccessRecordArr_;
  bool isShowAll_ = true;
  bool lookupPending_ = false;
  std::string totalMoney_;
  std::string phoneStr_;
  std::shared_ptr<DMStudent> studentSearched_;
  double headerwidth_ = 0;
  std::shared_ptr<ui::ImageView> headBackGround_;
  std::shared_ptr<ui::TableView> headtable_;
  std::shared_ptr<TitleTypeButton> leftBtn_;
  std::shared_ptr<TitleTypeButton> middleBtn_;
  std::shared_ptr<TitleTypeButton> rightBtn_;
  std::shared_ptr<ui::Button> fastInviteButton_;
  std::shared_ptr<ui::Button> contactsButton_;
  std::weak_ptr<FillPhoneNumberView> fastInviteView_;
  std::weak_ptr<ui::ProgressHUD> progresss_;
};
