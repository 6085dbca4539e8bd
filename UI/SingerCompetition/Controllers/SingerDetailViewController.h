// SingerDetailViewController: one contestant of one contest zone. A header with the player's
// photos shown one after another, the player's information (or, on the player's own page, a row
// of operations), four lists (works, fans, gifts, fan messages) that take the page's one table
// in turn, and a music control that slides up while a contest song plays. A visitor follows,
// votes or gives gifts and helps canvass; the player invites fans, canvasses, uploads songs,
// edits the declaration and manages photos. Results of votes, gifts and follows made anywhere
// keep the header current; a reply is the page's only when its URL names this player and zone.
//
// The base answers the singer contest (type 207) and names no lists; the page every contest
// list opens is the subclass TelecomUserDetailController. Opened by name with
// {"telecomUser" | "user" | "userID", "activityID", "userRecordID"?, "activityTemplate"?,
// "showRegion"?, "defaultListType"?} or, from a web page, {"user_id", "activity_id"}.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Models/TabrinTimerWrapper.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/SingerCompetition/Controllers/SingerRecordUploadController.h"
#include "UI/SingerCompetition/Views/SingerDetailHeaderDelegate.h"

class BaseViewController;
class CreditsItem;
class DMSpace;
class DMTelecomUser;
class LoadMoreFooteredView;
class MusicPreviewControl;
class SingerDetailTabController;
class UserInfo;
namespace gfx {
class Image;
}  // namespace gfx
namespace ui {
class ProgressHUD;
class View;
}  // namespace ui

class SingerDetailViewController : public TabrinContainerController,
                                   public SingerDetailHeaderDelegate,
                                   public SingerRecordUploadControllerDelegage,
                                   public MaskViewDelegate,
                                   public TimerDelegate,
                                   public ui::ActionSheetDelegate,
                                   public ui::AlertViewDelegate {
  BASE_DECLARE_CLASS(SingerDetailViewController)

 public:
  static constexpr int kTabCount = 4;
  static constexpr int kUploadSheetTag = 520;
  static constexpr double kPhotoInterval = 10;
  static constexpr int kSendOutInvite = 1;
  static constexpr int kSendOutCanvass = 2;

  SingerDetailViewController();
  ~SingerDetailViewController() override;

  // Construction; all end in initWithTelecomUser().
  virtual void initWithTelecomUser(std::shared_ptr<DMTelecomUser> user, const std::string& activityID);
  void initWithUser(std::shared_ptr<UserInfo> user, const std::string& userRecordID, const std::string& activityID);
  void initWithUser(std::shared_ptr<UserInfo> user, const std::string& activityID) { initWithUser(std::move(user), "", activityID); }
  void initWithUserID(const std::string& userID, const std::string& activityID);
  void initWithJS(const base::Value& argument) override;

  // ---- Hooks a subclass overrides ----------------------------------------------------------
  virtual int activityType() const { return 207; }
  virtual int activityCapbility() const { return 0; }
  // The class of the list in a slot (0 works, 1 fans, 2 gifts, 3 fan messages); null: none.
  virtual const base::Class* tabControllerClassAtIndex(int index) const { (void)index; return nullptr; }
  virtual std::vector<std::shared_ptr<DMSpace>> photoListFromDB() { return {}; }
  virtual void requestPhotoList();
  virtual std::shared_ptr<ui::View> createDetailHeaderWithPhotoOutMargin(double margin);
  virtual std::shared_ptr<ui::View> createDetailFooter();
  void setUpTabrinContainer() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  void didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // ---- SingerDetailHeaderDelegate ----------------------------------------------------------
  void didSelectTabAtIndex(int index) override;
  void browsePhotos() override;
  void manageWorks() override {}
  void inviteFans() override;
  void canvassVotes() override;
  void editSignature() override;
  void uploadNewSong() override;
  void popularityGuide() override;
  void watchSinger() override;
  void leaveMessage() override {}
  void voteSinger() override;
  void helpCanvassVote() override;
  bool isMyself() const override;
  bool shouldShowRegion() const override { return showRegion_; }
  void gotoRegion() override {}
  void shareActivity() override {}
  int defaultListType() const override { return defaultListType_; }
  void setDefaultListType(int type) override { defaultListType_ = type; }

  // The song uploader's result: the song post goes up as 2000044.
  void selectedTheEnrollInfo(const std::shared_ptr<DMSingerEnrollInfo>& enrollInfo) override;
  // The support popup's answer (0 free vote, 1 flower, 2 kiss).
  void okClick(const base::Value& data, MaskView& view) override;
  // The photo timer.
  void handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) override;
  // The leave-during-upload question.
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
  using ui::ActionSheetDelegate::clickedButtonAtIndex;
  using ui::AlertViewDelegate::didDismissWithButtonIndex;
  void actionBack();

  // ---- Services for the lists, the header and the subclass ---------------------------------
  const std::shared_ptr<DMTelecomUser>& telecomUser() const { return telecomUser_; }
  const std::string& activityID() const { return activityID_; }
  bool editMode() const { return editMode_; }
  const std::vector<std::shared_ptr<DMSpace>>& photoList() const { return photoList_; }
  const std::string& phoneStr() const { return phoneStr_; }
  const std::vector<std::string>& phoneArr() const { return phoneArr_; }
  const std::string& uploadingTaskID() const { return uploadingTaskID_; }
  bool showRegion() const { return showRegion_; }
  void setShowRegion(bool show) { showRegion_ = show; }
  LoadMoreFooteredView* tableView() const { return tableView_.get(); }
  const std::shared_ptr<LoadMoreFooteredView>& sharedTableView() const { return tableView_; }
  bool isSinger() const { return activityType() == 207; }
  int currentTabIndex() const { return currentTabIndex_; }
  bool uploading() const { return uploading_; }
  int updatedWorkCount() const { return updatedWorkCount_; }
  int playingPhotoIndex() const { return playingPhotoIndex_; }
  int sendOutType() const { return sendOutType_; }
  int usingTelecomMessageFlag() const { return usingTelecomMessageFlag_; }
  const std::map<int, std::string>& telecomMessageDict() const { return telecomMessageDict_; }
  const std::shared_ptr<SingerRecordUploadController>& singerRecordUploadController() const {
    return singerRecordUploadController_;
  }
  MusicPreviewControl* musicControl() const { return musicControl_.get(); }
  ui::View* singerDetailHeader() const { return singerDetailHeader_.get(); }
  ui::ProgressHUD* progressHUD() const { return progress_.get(); }
  TelecomUserDetailHeaderProtocol* headerProtocol() const;

  // The list in a slot, made (and added as a child) on first use when the subclass names one.
  std::shared_ptr<SingerDetailTabController> tabControllerAtIndex(int index);
  void updateHeader();
  void updateWorkCount();
  void addWorkSuccess();
  void deleteWorkSuccess();
  // Whether a post type counts as a work under this page's capability.
  bool isWorkResourceWithMessageType(int messageType) const;
  void updatePhotoList();
  // The upload this page sent, by its result type (a song from the page's own picker, a photo
  // or a work from a subclass's).
  void startUploading(int type = kTaskMsgUploadContestSong);
  void showProgressWithTip(const std::string& tip);
  void hideProgress();
  void showProgress(int percent);
  void requestRealTimeInfo();
  void loadCurrentTab();

  // ---- Invitations (SMS to a contact, or the linked account's friends) ---------------------
  void didRequestTelecomMessage();
  void showPeoplePicker();
  void showThirdPartyFriends();

  // The contest song any player page is playing (shared by all pages).
  static const std::shared_ptr<DMSpace>& playingMusicSpace();
  static void setPlayingMusicSpace(std::shared_ptr<DMSpace> space);
  void showMusicControl(bool show);

  // ---- What the vote screen's canvassing shares with this page -----------------------------
  // The invitation texts' flags: purpose (invite fans, help canvass) by channel.
  static constexpr int kFlagInviteLinked = 1;
  static constexpr int kFlagInviteSms = 2;
  static constexpr int kFlagCanvassLinked = 3;
  static constexpr int kFlagCanvassSms = 4;
  static constexpr int kWeiboSina = 2;
  // The sheet of the two channels ("邀请通讯录好友" 0, "邀请第三方好友" 1, "取消").
  static void showInviteSheet(const std::string& title, ui::View* inView,
                              std::weak_ptr<ui::ActionSheetDelegate> delegate);
  // The text flag of a sheet button for a purpose (kSendOutInvite or kSendOutCanvass); −1 for cancel.
  static int telecomMessageFlag(int sendOutType, int buttonIndex);
  static void requestTelecomMessage(BaseViewController& from, int activityType, int flag);
  // The channel of a flag with its text: the address book by SMS, or the linked account's friends.
  static void openInviteChannel(BaseViewController& from, int flag, const std::string& text);
  // The zone's two support gifts of a 2000064 reply, kept with the votes each is worth; none
  // when the reply has fewer than two.
  static std::vector<std::shared_ptr<CreditsItem>> supportGifts(const base::Value& reply);
  // The support popup over the screen's view, when the screen is on top of its navigation.
  static bool showSupportPopup(ui::ViewController& screen, const std::vector<std::shared_ptr<CreditsItem>>& gifts,
                               std::weak_ptr<MaskViewDelegate> delegate);
  // The popup's answer for `player` in zone `zoneID`: a free vote (700270) or a gift (2000065).
  static void sendSupport(BaseViewController& from, const base::Value& choice, MaskView& popup,
                          const DMTelecomUser& player, const std::string& zoneID);

 protected:
  // Invitations' share of handleMessage (2000077): true when the result was the page's.
  bool handleTelecomMessage(int result, const base::Value& arg);
  // The invitation sheets' dismissal; false for a sheet that is not theirs.
  bool handleInviteSheet(ui::ActionSheet& actionSheet, int buttonIndex);
  bool guestRefused();
  void preparePhotoAtIndex(int index);
  void photoDidLoad(int index, const std::shared_ptr<gfx::Image>& image);
  void photoDidFail(int index);
  void startPhotoTimer();
  // Whether a result's request names this player in this zone.
  bool isOwnFollowResult(const base::Value& arg) const;
  void handleUploadResult(int type, int result, const base::Value& arg);
  // Gives the music control the song of a music post; false for a post without one.
  bool loadMusicSpace(const DMSpace& space);
  void leavePage();

  std::shared_ptr<SingerRecordUploadController> singerRecordUploadController_;
  std::shared_ptr<MusicPreviewControl> musicControl_;
  std::array<std::shared_ptr<SingerDetailTabController>, kTabCount> tabControllerArray_{};
  std::shared_ptr<ui::View> singerDetailHeader_;
  int currentTabIndex_ = -1;
  bool editMode_ = false;
  std::shared_ptr<DMTelecomUser> telecomUser_;
  int playingPhotoIndex_ = -1;
  int nextPhotoIndex_ = -1;
  std::shared_ptr<TabrinTimerWrapper> wrapper_;
  int sendOutType_ = 0;
  int usingTelecomMessageFlag_ = -1;
  std::map<int, std::string> telecomMessageDict_;
  std::shared_ptr<ui::ProgressHUD> progress_;
  bool uploading_ = false;
  int uploadingType_ = 0;  // the result type of the upload this page sent
  int updatedWorkCount_ = 0;
  bool showRegion_ = false;
  std::vector<std::shared_ptr<DMSpace>> photoList_;
  std::string activityID_;
  std::string phoneStr_;
  std::vector<std::string> phoneArr_;
  std::string uploadingTaskID_;
  int defaultListType_ = 0;
  std::shared_ptr<LoadMoreFooteredView> tableView_;
  std::shared_ptr<ui::View> tableWrapper_;
  // Each photo load is tagged, so a late answer for an earlier photo is ignored.
  unsigned photoGeneration_ = 0;
};
