// The personal space page of one student, one's own or anybody's: the header (cover, avatar,
// photos, signature, counters), the footer of actions, the post-count strip, and under them
// the timeline of the student's posts, paged from the server (30 a page) and kept in the
// local store. It is the only child of the space container and a tab of the messages hub.
//
// Loading: creation asks for the first page (200001), in one's own space also the credits
// waiting per post (200008) and the newest praiser (700524), and reads what the store holds
// (200007) so one's own posts show before the server answers; another's space counts one
// visit. Every stored change of the timeline is read back (200007) unless the server refused
// the timeline (status 61), which leaves the privacy label for good. Older pages ask for
// "before" = the last post's time minus 1.
//
// Actions: the header, footer, recorder and cells report to the page through their delegate
// protocols; the page opens screens, sends the social requests (praise, crush, friend
// request, alias, credits) and shows their outcome. A visibility check guards the private
// parts of another's space.
//
// Row heights come from the cell's class rule and are kept per row until the timeline
// changes, so a scroll step measures nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Common/Views/SpaceMusicePlayerViewDataSource.h"
#include "UI/FindFriend/Views/InviteFriendMaskViewDelegate.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Space/Views/SpaceFooterViewDelegate.h"
#include "UI/Space/Views/SpaceHeaderViewDelegate.h"
#include "UI/Space/Views/SpaceRecorderViewDelegate.h"

class DMPersonalSpace;
class DMStudent;
class SpaceFooterView;
class SpaceHeaderView;
class SpaceMusicePlayerView;
class UserInfo;
namespace ui {
class Button;
class Label;
class View;
}  // namespace ui

class SpaceViewController : public BaseTabrinController,
                            public TabrinChildViewProtocol,
                            public LoadMoreTableFooterDelegate,
                            public SpaceHeaderViewDelegate,
                            public SpaceFooterViewDelegate,
                            public SpaceRecorderViewDelegate,
                            public SpaceMusicePlayerViewDataSource,
                            public InviteFriendMaskViewDelegate,
                            public FieldInputDelegate,
                            public MaskViewDelegate {
  BASE_DECLARE_CLASS(SpaceViewController)

 public:
  static constexpr int kPageLimit = 30;
  static constexpr double kButtonHeight = 30;      // BUTTON_HEIGHT: the post-count strip
  static constexpr double kHeaderHeight = 267;
  static constexpr double kOwnFooterHeight = 64;
  static constexpr double kOtherFooterHeight = 136;
  static constexpr double kLoadMoreRefusedDelay = 1.0;
  static constexpr int kCollectAllCreditsTag = 4096;
  // Credits actions: the cost of a push to the home page, the fee of collecting all at once.
  static constexpr int kPushToHomeAction = 1000;
  static constexpr int kCollectAllFeeAction = 1500;
  static constexpr int kSpaceLimitedStatus = 61;
  static constexpr const char* kFirstEnterKey = "kIsFirstEnterSpace";
  static constexpr const char* kPrivacyText = "由于对方的隐私设置\n你暂无权限查看";

  SpaceViewController();
  explicit SpaceViewController(std::shared_ptr<DMStudent> student);
  ~SpaceViewController() override;
  // Creation's requests (initWithStudent: of the page).
  void didInit() override;
  void initWithJS(const base::Value& argument) override;

  bool isMySpace() const;
  void sendSpaceRequest();
  void requestSpaceInfo();

  void viewDidLoad() override;
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  bool handleMessage(int type, int result, base::Value arg) override;

  // What an older page's reply (200002) holds for the page: whether it has posts, whether it
  // is the last page ("myspace" -> "all"), and the next cursor ("before", else the last
  // message's "content.time"; empty when neither is there).
  struct OlderPage {
    bool hasMessages = false;
    bool noMoreData = false;
    std::string nextCursor;
  };
  static OlderPage readOlderPage(const base::Value& reply);

  void updateData(const base::Value& rows);
  void parseData(const base::Value& reply);
  void refreshProfile();

  // ---- refresh routines ----
  void updateStudentInfo();
  void updateSignature();
  void updateRealtimeInfo();
  void updateBtnImg();
  void showPlayAudio();
  void updatePhotoWall();
  void updateSpaceInfo();

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView&) override { return true; }

  // ---- header, footer, recorder, player ----
  void showPhotoWall() override;
  void showPhotoWallFromPhotoIndex(int index) override;
  void editAlias() override;
  void recordVoice() override;
  void praiseMe() override;
  void ProfileSetting() override;
  void viewSignature() override;
  void handlePressWithComponentType(int type) override;
  void passSyncFile(const std::string& path, std::int32_t type, float duration) override;
  std::string musicName(SpaceMusicePlayerView& view) override;
  std::string musicURL(SpaceMusicePlayerView& view) override;

  // ---- the friend request popup's answer: {"content", "file", "closedFriend"} ----
  void sendInviteFriendData(const base::Value& data) override;

  // ---- alias editor and credits dialogs ----
  bool fieldInputShouldEndInputting(FieldInputController& screen) override;
  void fieldInputDidEndInputting(FieldInputController& screen) override;
  void okClick(const base::Value& data, MaskView& view) override;

  // ---- the page's own actions ----
  void actionSignature();
  void tapPhoto();
  void actionPraise();
  void addFriend();
  void crushOn();
  void enterGift();
  void sendGiftToFriend();
  void showRecorderView();
  bool checkVisible();
  void getAllCredit();
  void actionWriteMood();
  void actionWallPage();
  void addNavigationTipView();
  void removeTipView();

  // ---- state ----
  const std::shared_ptr<DMStudent>& dmstudent() const { return dmstudent_; }
  const std::string& userId() const { return userId_; }
  const std::vector<std::shared_ptr<DMPersonalSpace>>& spaceInfoArr() const { return spaceInfoArr_; }
  const std::string& requestBefore() const { return requestBefore_; }
  const base::Value& creditDic() const { return creditDic_; }
  bool praiseFlag() const { return praiseFlag_; }
  std::int32_t praiseCount() const { return praiseCount_; }
  std::int32_t relationedCount() const { return relationedCount_; }
  const base::Value& photoWallArray() const { return photoWallArray_; }
  const std::shared_ptr<UserInfo>& latestPraiser() const { return latestPraiser_; }
  bool spaceLimited() const { return spaceLimited_; }
  bool relating() const { return relating_; }
  double kSpaceFooterHeight() const { return isMySpace() ? kOwnFooterHeight : kOtherFooterHeight; }

  SpaceHeaderView* spaceHeader() const { return spaceHeader_.get(); }
  SpaceFooterView* spaceFooter() const { return spaceFooter_.get(); }
  SpaceMusicePlayerView* playView() const { return playView_.get(); }
  ui::Label* spaceCountLabel() const { return spaceCountLabel_.get(); }
  ui::Button* tipView() const { return tipView_.get(); }
  MaskView* alertView() const { return alertView_.get(); }
  ui::Button* collectCreditsButton() const { return collectCreditsButton_.get(); }
  ui::Button* writeButton() const { return writeButton_.get(); }

 private:
  std::shared_ptr<SpaceViewController> self();
  void handleOlderPage(int result, const base::Value& reply);
  void handleCredits(const base::Value& reply);
  void handleCrush(int type, int result, const base::Value& reply);
  void handleCollectAll(const base::Value& reply);
  void handlePromote(const base::Value& reply);
  void readStoredTimeline();
  void loadFooterIfNeeded();
  void guestPrompt();
  bool isGuest() const;
  void push(const std::shared_ptr<ui::ViewController>& screen);
  // Creates a screen registered by class name, hands it the argument and pushes it.
  void pushNamed(const char* className, const base::Value& argument);
  void reloadTimeline();
  void forEachVisibleCell(const base::Value& credits);
  void showTip(const std::string& text);
  // The friend request popup over the page, loaded with the owner.
  void showInviteFriendMask();

  std::shared_ptr<DMStudent> dmstudent_;
  std::string userId_;
  std::vector<std::shared_ptr<DMPersonalSpace>> spaceInfoArr_;
  // Each row's height by the cell's class rule, measured once per timeline.
  std::vector<double> rowHeights_;
  double rowHeightsWidth_ = -1;
  std::string requestBefore_;
  base::Value creditDic_;
  bool praiseFlag_ = false;
  std::int32_t praiseCount_ = 0;
  std::int32_t relationedCount_ = 0;
  base::Value photoWallArray_;
  std::shared_ptr<UserInfo> latestPraiser_;
  bool spaceLimited_ = false;
  bool relating_ = true;
  bool laidOut_ = false;

  std::shared_ptr<SpaceHeaderView> spaceHeader_;
  std::shared_ptr<SpaceFooterView> spaceFooter_;
  std::shared_ptr<SpaceMusicePlayerView> playView_;
  std::shared_ptr<ui::View> tableHeader_;
  std::shared_ptr<ui::View> backgroundView_;
  std::shared_ptr<ui::Label> spaceCountLabel_;
  std::shared_ptr<ui::Button> tipView_;
  std::shared_ptr<MaskView> alertView_;
  std::shared_ptr<ui::Button> collectCreditsButton_;
  std::shared_ptr<ui::Button> writeButton_;
};
