// The hub one campus activity opens into: a header (cover, owner, sign-up count, place and
// description), an action grid chosen by the activity's attribute mask, a bottom bar (share,
// refresh), and under the header the activity's post wall in a two-column waterfall.
//
// Opened by name with {"activity": DMActivity}, or with the activity's server form (a web
// page's call). The grid's items push their screens by class name; the requests that change the
// activity for the user (sign up, quit, support or lottery, a ticket) go out as credits actions.
//
// Results: the bus offers every result to every screen on the stack. A hub looks only at
// replies of activity requests whose address names its own activity, so two hubs for
// different activities, or a hub and the activity home, never take each other's replies.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "UI/Activity/Controllers/ActivityWallFeed.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/TMQuiltView/TMQuiltView.h"

class ActivityAttrItem;
class ActivityWallCache;
class DMActivity;
class MajorActivityQuiltView;
class News;
class PanMenu;
class TabrinContentView;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class ActiveDetailNewController : public TabrinContainerController,
                                  public TMQuiltViewDataSource,
                                  public TMQuiltViewDelegate {
  BASE_DECLARE_CLASS(ActiveDetailNewController)

 public:
  // The item kinds (tags), in the grid's terms.
  enum ItemTag : int {
    kTagDetail = 0,
    kTagComments = 1,
    kTagSupport = 2,
    kTagLottery = 3,
    kTagSignUp = 4,
    kTagPlayers = 5,
    kTagSignUpList = 6,
    kTagResult = 7,
    kTagTicket = 8,
    kTagSpeechVideo = 9,
    kTagBallGuide = 10,
    kTagBallHub = 11,
    kTagConfessionWall = 12,
    kTagBallRanking = 13,
    kTagPhotoSignUp = 14,
    kTagContestants = 15,
    kTagGame = 16,
  };
  // An item kind's title and picture (the titles that follow the user's state are set apart).
  struct ItemLook {
    int tag;
    const char* title;
    const char* picture;
  };
  static std::span<const ItemLook> itemLooks();
  // The attribute bits the hub reads.
  static constexpr std::int32_t kAttrDetail = 0x1;
  static constexpr std::int32_t kAttrResultPage = 0x2;
  static constexpr std::int32_t kAttrComments = 0x4;
  static constexpr std::int32_t kAttrSignUp = 0x8;
  static constexpr std::int32_t kAttrSupport = 0x10;
  static constexpr std::int32_t kAttrSignUpList = 0x40;
  static constexpr std::int32_t kAttrLottery = 0x80;
  static constexpr std::int32_t kAttrSpeechVideo = 0x400;
  static constexpr std::int32_t kAttrResultRanking = 0x2000;
  static constexpr std::int32_t kAttrSignUpNoList = 0x8000;
  static constexpr std::int32_t kAttrPlayers = 0x10000;
  static constexpr std::int32_t kAttrTicket = 0x40000;
  static constexpr std::int32_t kAttrGame = 0x80000;
  static constexpr std::int32_t kAttrPhotoContest = 0x100000;

  static constexpr const char* kTitle = "活动详情";
  static constexpr const char* kSponsorTitle = "主办方";
  static constexpr const char* kPostingClosed = "亲,活动发布内容时间已过!";
  static constexpr const char* kUnderReview = "已提交报名，正在审核中...";
  static constexpr int kPostMessageType = 1707;
  static constexpr int kContestMessageType = 1712;
  static constexpr int kActivitySpaceType = 4;
  // The owner block's start when it is still ahead.
  static constexpr const char* kStartAheadFormat = "MM月dd日 HH:mm";
  static constexpr double kCoverHeight = 131;
  static constexpr double kMinCoverHeight = 80;
  static constexpr double kBottomBarHeight = 40;
  // Room left under the head's bottom bar when the head fits the screen.
  static constexpr double kBottomBarMargin = 8;
  static constexpr double kItemSide = 55;
  static constexpr double kItemGap = 10;
  static constexpr int kShareButtonTag = 901;
  static constexpr int kRefreshButtonTag = 902;

  ActiveDetailNewController();
  ~ActiveDetailNewController() override;
  void didInit() override;

  void initWithActivity(std::shared_ptr<DMActivity> activity);
  // {"activity": DMActivity}, or a dictionary of the activity's server form.
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  bool isOfficialActivity() const;
  bool isBeautyPhotoActivity() const;
  bool isXiuQiuActivity() const;
  // The mask as the server sent it, read as a signed 32-bit integer.
  std::int32_t attributeMask() const;

  // Rebuilds the header, the items and the wall's sizes.
  void refreshActivityView();
  void addItemWithAttr(std::int32_t attribute, std::int32_t mask, int tag);
  void addItemWithTag(int tag);
  void updateItems();
  void refreshMajorActivityMenuView();
  void updateItem(ActivityAttrItem& item);
  void actionAttrItemBtn(ui::Button& button);

  void actionSupport();
  void enterActivity();
  void viewActivityResult();
  void grabTicket();
  void gotoSponsor();
  void clickSharePic();
  void showPanMenu();
  void showMainWithType(int type, const std::string& title);
  void showMainWithType(int type, const std::string& title, const std::string& placeHolder, float sizeRatio,
                        bool showVoiceBtn, bool onlyTake);

  const std::shared_ptr<DMActivity>& activity() const { return activity_; }
  const std::vector<std::shared_ptr<ActivityAttrItem>>& itemArray() const { return itemArray_; }
  const std::shared_ptr<TabrinContentView>& headView() const { return headView_; }
  const std::shared_ptr<ui::ImageView>& coverView() const { return bgView_; }
  const std::shared_ptr<MajorActivityQuiltView>& quiltView() const { return quiltView_; }
  const std::shared_ptr<ui::Label>& memberCountLB() const { return memberCountLB_; }
  const std::shared_ptr<PanMenu>& panMenu() const { return panMenu_; }
  bool hasSupport() const { return hasSupport_; }
  void setHasSupport(bool on) { hasSupport_ = on; }
  int showMessageFlag() const { return showMessageFlag_; }
  void setShowMessageFlag(int flag) { showMessageFlag_ = flag; }
  const std::string& voteMessageId() const { return voteMessageId_; }
  void setVoteMessageId(std::string id) { voteMessageId_ = std::move(id); }
  // The sign-up count as the header shows it: never below 0.
  // The header's count line from the activity's userSum (after a sign-up or a quit as well).
  void showMemberCount();
  static std::string memberCountText(const base::Value& userSum);

  // ---- the wall (data source and delegate of the waterfall) ----
  std::int32_t quiltViewNumberOfCells(TMQuiltView& quiltView) override;
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  double heightForCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void willSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void willSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  static constexpr const char* kWallFailed = ActivityWallFeed::kWallFailed;
  static constexpr const char* kRefreshAnimationKey = ActivityWallFeed::kRefreshAnimationKey;
  static constexpr double kLoadMoreDelay = ActivityWallFeed::kLoadMoreDelay;
  static constexpr double kHighlightDuration = ActivityWallFeed::kHighlightDuration;
  // The first wall page (also the refresh), and the next one: from the page files when they
  // hold it, else from the server.
  void requestMajorActivityData();
  void requestMoreActivityData();
  void requestMajorActivityRealTimeInfo();
  void requestMajorActivityInfo();
  // The refresh button: nothing while the icon turns or a page is on its way.
  void clickRefreshBtn();
  void AnimationMethod();
  void loadMoreDataToTable();
  // The real-name check after a sign-up, with the reply's "response".
  void checkVerify(const base::Value& response);
  const std::vector<std::shared_ptr<base::Object>>& dataArray() const { return wall_->dataArray(); }
  const std::string& beforeTime() const { return wall_->beforeTime(); }
  bool isRefreshing() const { return wall_->isRefreshing(); }
  bool isLoadingMore() const { return wall_->isLoadingMore(); }
  bool isAnimating() const { return wall_->isAnimating(); }
  const std::shared_ptr<ui::ImageView>& updateImage() const { return updateImage_; }
  // This wall's page files and counters; nullptr until the first page is asked.
  ActivityWallCache* wallCache() const { return wall_->wallCache(); }

 private:
  std::shared_ptr<ActiveDetailNewController> self();
  bool refuseGuest();
  void pushNamed(const char* className, const base::Value& argument);
  base::Value activityArgument() const;
  std::string activityText(const base::Value& field) const;
  void sendCreditsAction(int type, const std::string& url, const char* method);
  // The results of this hub's own activity (the address checked); true claims the result.
  bool handleOwnActivityResult(int type, int result, const base::Value& arg);
  bool handlePublished(int type, int result, const base::Value& arg);
  void handleDeleted(int result, const base::Value& arg);
  void handleRealtime(const base::Value& arg);
  void handleSupport(int result, const base::Value& arg);
  double wallTop();
  double buildOwnerBlock(double y, double w);
  // The head from the cover (`coverHeight` high when there is one) to the bottom bar; its height.
  double buildHead(double w, double coverHeight);
  double layoutItems(double y, double w);
  double buildBottomBar(double y);

  std::shared_ptr<DMActivity> activity_;
  std::shared_ptr<TabrinContentView> headView_;
  std::shared_ptr<ui::ImageView> bgView_;
  std::shared_ptr<ui::Label> memberCountLB_;
  std::shared_ptr<ui::ImageView> loveView_;
  std::shared_ptr<ui::ImageView> updateImage_;
  std::vector<std::shared_ptr<ActivityAttrItem>> itemArray_;
  std::shared_ptr<MajorActivityQuiltView> quiltView_;
  std::shared_ptr<PanMenu> panMenu_;
  bool hasSupport_ = false;
  int showMessageFlag_ = 0;
  std::string voteMessageId_;
  // The wall under the header: its pages, files, flags and taps.
  std::shared_ptr<ActivityWallFeed> wall_;
};
