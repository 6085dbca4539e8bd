// PhotoPKViewController: the page of one duel. The two sides' pictures (or music, voice or
// video players), the two users, the pot, the state or countdown, the two descriptions and the
// comments. From it a user votes, bets credits, answers the duel with an own entry, comments,
// opens the media, reads the rules, reports the duel and shares a screenshot of it.
//
// Opened by name with {"data": DMPKSpace} (a caller holding the post) or {"messageID", "owner",
// "owner_pic", "other_pic"} (a caller knowing only the id and the pictures). Results reach the
// page through the bus; a result is the page's only when its "VxUploadModule_url" names this
// duel ("/pk/<id>" for the detail, the answer, votes and bets), so a second duel page on the
// stack is left alone.
//
// The file is split by concern: PhotoPKViewController.cpp (creation, loading, layout,
// comments), PhotoPKViewControllerState.cpp (state, countdown, permissions, pot and counters),
// PhotoPKViewControllerActions.cpp (votes, bets, the answer, comments, media, the more menu,
// sharing).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ActionSheet.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Models/TabrinTimerWrapper.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Common/Views/TabrinMusicDataSource.h"
#include "UI/PK/Controllers/TwoSidedDetail.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/PK/Views/PKPhotosView.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"

class ContentInfo;
class DMPKSpace;
class DMSpaceComments;
class PKCompareView;
class PKDescriptionView;
class PKPreviewInfo;
class PKUsersView;
class TabrinImagedLabel;
class UserInfo;
namespace ui {
class Button;
class Label;
class View;
}  // namespace ui

class PhotoPKViewController : public TabrinContainerController,
                              public MaskViewDelegate,
                              public LoadMoreTableFooterDelegate,
                              public TabrinMusicDataSource,
                              public TimerDelegate,
                              public ui::ActionSheetDelegate,
                              public WeiboDataSource,
                              public PKPhotosViewDelegate {
  BASE_DECLARE_CLASS(PhotoPKViewController)

 public:
  // Kinds of duel (showMainPageType).
  static constexpr int kPhotoDuel = 0;
  static constexpr int kMusicDuel = 1;
  static constexpr int kVoiceDuel = 2;
  static constexpr int kVideoDuel = 3;
  // Duel states (pk_status).
  static constexpr int kWaiting = 1;
  static constexpr int kRunning = 2;
  static constexpr int kEnded = 3;
  static constexpr int kOwnerMusicTag = 2001;
  static constexpr int kChallengerMusicTag = 2002;
  static constexpr std::size_t kAttachmentSlots = 7;
  static constexpr const char* kHeaderAnimation = "animation.tableview.header";

  using AttachmentSet = TwoSidedAttachmentSet;

  PhotoPKViewController();
  ~PhotoPKViewController() override;

  // ---- creation (PhotoPKViewController.cpp) ----
  void init();
  void initWithData(std::shared_ptr<DMPKSpace> space);
  void initWithMessageID(const std::string& messageID, const std::string& owner,
                         const std::string& ownerPic, const std::string& otherPic);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- loading (PhotoPKViewController.cpp) ----
  void requestDetailWithMessage_id(const std::string& messageID);
  void requestCommentsWithMessage_id(const std::string& messageID, const std::string& owner);
  void requestMoreCommentsWithMessage_id(const std::string& messageID, const std::string& owner,
                                         const std::string& lastTime);
  void updateDetailData(const base::Value& reply, bool challenged);
  void updateDetails();
  void clearAttachmentSet(AttachmentSet& set);
  void constructAttachmentSet(AttachmentSet& set, const base::Value& contentArray);
  void constructAttachmentSets();
  int showMainPageType() const { return showMainPageType_; }
  void setShowMainPageType(int type);
  void updateTitle();

  // ---- layout (PhotoPKViewController.cpp) ----
  void setupAdditionalViewsIfNeeded();
  double computePKViewHeight() const;
  void updateHeader(bool animated);
  void updateLeft();
  void updateRight();
  void updateMusicView();
  void updateVoiceView();
  // The side's description shown on the page (empty: none).
  std::string ownerDescription() const;
  std::string challengerDescription() const;
  void updateDescriptionsData();
  void updateDescriptions();

  // ---- comments (PhotoPKViewController.cpp) ----
  void refreshComment();
  void updateData(const base::Value& rows);
  // Changes the post's comment counters (realtimeInfo and commentCount) by `step`.
  void changeCommentCount(int step);

  // ---- table, footer, scrolling ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // Actions: a reply to the comment (PhotoPKViewControllerActions.cpp).
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- music players (PhotoPKViewController.cpp) ----
  std::string musicName(TabrinMusicControl& control) override;
  std::string musicURL(TabrinMusicControl& control) override;
  base::Value musicMetaData(TabrinMusicControl& control) override;

  // ---- state, countdown, permissions (PhotoPKViewControllerState.cpp) ----
  bool joinedPK() const;
  bool canBet() const;
  bool canVote() const;
  void setCanBet(bool can) { canBetFlag_ = can; }
  void setCanVote(bool can) { canVoteFlag_ = can; }
  void updateEnables();
  std::string audioNameWithNoChallenger() const;
  std::string progressDescription() const;
  void updatePKRealTime();
  void updateStatus();
  void updateStatus(const std::string& text);
  void timeUp();
  void updateRemainTime();
  void startTimer();
  void handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) override;
  void stopTimer();
  void relayoutTotalScore();
  TabrinTimerWrapper& timerWrapper();
  // The countdown text for a number of seconds ("剩余时间 1:02:05").
  static std::string remainTimeText(unsigned seconds);

  // ---- actions (PhotoPKViewControllerActions.cpp) ----
  // Places the bet label and the bet and comment buttons on the users view's lower band.
  void configureActionView();
  void actionVotedLeft(bool left) override;
  void actionTappedLeft(bool left) override;
  void actionChallenge() override;
  void actionBet();
  void okClick(const base::Value& data, MaskView& view) override;
  void actionComment();
  void moreAction();
  void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
  void shareMessage();
  std::string getImageFilePath();
  void voteSuccess();
  void betSuccess(int pot);
  // The guest's login prompt (700050); true when the user is a guest.
  bool promptGuestLogin();
  // Handles 700105 and 700106 results; true when the page claims the result.
  bool handleBetOrVote(int type, int result, const base::Value& arg);
  // WeiboDataSource
  std::shared_ptr<ShareObject> shareObject() override;
  bool isEnabledShareType(int shareType) override;
  void shareToPersonalSpace() override;
  void shareToCampusSpace() override;

  // ---- what the parts share ----
  // The duel's id: the post's, else the preview's.
  std::string duelID() const;
  // Whether a result's request address ("VxUploadModule_url") names this duel: "/pk/<id>" as
  // whole segments, so the page of duel "12" leaves duel "123" alone.
  bool answersThisDuel(const base::Value& arg) const;
  // Runs `changes` in the header animation (or at once when the page is not shown).
  void animateHeader(const std::function<void()>& changes);

  const std::shared_ptr<DMPKSpace>& pkSpace() const { return pkSpace_; }
  const std::shared_ptr<UserInfo>& ownerInfo() const { return ownerInfo_; }
  const std::shared_ptr<UserInfo>& challengerInfo() const { return challengerInfo_; }
  const std::shared_ptr<PKPreviewInfo>& previewInfo() const { return previewInfo_; }
  const std::vector<std::shared_ptr<DMSpaceComments>>& commentsArray() const { return commentsArray_; }
  const AttachmentSet& ownerAttachmentSet() const { return ownerAttachmentSet_; }
  const AttachmentSet& challengerAttachmentSet() const { return challengerAttachmentSet_; }
  bool detailRequested() const { return detailRequested_; }
  unsigned remainSeconds() const { return remain_seconds_; }
  int betScore() const { return bet_score_; }
  const std::string& betUserID() const { return bet_user_id_; }
  const std::string& voteUserID() const { return vote_user_id_; }
  const std::string& cropImagePath() const { return cropImagePath_; }
  PKPhotosView* photosView() const { return photosView_.get(); }
  PKUsersView* usersView() const { return usersView_.get(); }
  PKDescriptionView* descriptionView() const { return descriptionView_.get(); }
  PKCompareView* musicView() const { return musicView_.get(); }
  PKCompareView* voiceView() const { return voiceView_.get(); }
  ui::Button* statusView() const { return statusView_.get(); }
  ui::Button* betOnBtn() const { return betOnBtn_.get(); }
  ui::Label* betedLabel() const { return betedLabel_.get(); }
  ui::Button* commentBtn() const { return commentBtn_.get(); }
  TabrinImagedLabel* totalScoreLabel() const { return totalScoreLabel_.get(); }
  ui::View* headerView() const { return headerView_.get(); }
  ui::Button* moreButton() const { return moreButton_.get(); }

 protected:
  std::shared_ptr<PKPhotosView> photosView_;
  std::shared_ptr<PKUsersView> usersView_;
  std::shared_ptr<PKDescriptionView> descriptionView_;
  std::shared_ptr<ui::Button> betOnBtn_;
  std::shared_ptr<ui::Label> betedLabel_;
  std::shared_ptr<ui::Button> commentBtn_;
  std::shared_ptr<ui::Button> statusView_;
  std::shared_ptr<ui::Button> moreButton_;
  std::shared_ptr<ui::View> headerView_;
  unsigned remain_seconds_ = 0;
  std::shared_ptr<PKCompareView> musicView_;
  std::shared_ptr<PKCompareView> voiceView_;
  std::shared_ptr<TabrinImagedLabel> totalScoreLabel_;
  std::vector<std::shared_ptr<DMSpaceComments>> commentsArray_;
  AttachmentSet ownerAttachmentSet_;
  AttachmentSet challengerAttachmentSet_;
  bool detailRequested_ = false;
  bool canBetFlag_ = true;
  bool canVoteFlag_ = true;
  std::shared_ptr<DMPKSpace> pkSpace_;
  std::shared_ptr<UserInfo> ownerInfo_;
  std::shared_ptr<UserInfo> challengerInfo_;
  int bet_score_ = 0;
  std::string bet_user_id_;
  std::string vote_user_id_;
  std::shared_ptr<PKPreviewInfo> previewInfo_;
  int showMainPageType_ = kPhotoDuel;
  std::shared_ptr<TabrinTimerWrapper> timerWrapper_;
  std::string cropImagePath_;

  // page
 public:
  // The owner's user id: the post's duel owner, else the caller's.
  std::string ownerUserID() const;

 private:
  void setPageTitle(const std::string& title);
  // The left and right users from the post, by the space that holds it.
  void chooseUsers();
  // A side's first picture (or, without pictures, the kind's thumbnail) on the pictures view.
  void showEntry(bool left, const AttachmentSet& set);
  // The reply's post when it is a post of this duel.
  bool isUsableDuelPost(const base::Value& post) const;
  void olderCommentsAnswered(int result, const base::Value& arg);
  void setNoMoreComments(bool on);
  // The first item of a kind in a set, or null.
  static std::shared_ptr<ContentInfo> firstOf(const AttachmentSet& set, int itemType);

  // Clips the comment table to the content area's height but not its width, so the header's
  // pictures and users strip reach the panel's edges.
  std::shared_ptr<ui::View> clipView_;
};
