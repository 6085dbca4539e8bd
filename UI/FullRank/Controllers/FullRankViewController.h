// FullRankViewController: the leaderboard. A row of menu icons picks the rank kind; the title
// bar under it (inside the table header) names the kind and shows the user's own rank, or the
// help button for the hot-post kind; the list shows the first three on top and the rest as
// rows, ten per page with load-more. The grab kind adds a strip that switches between its
// weekly and total lists and opens the prize list.
//
// Every list shown is read back from the store: a page reply (700584 / 700585) is saved by the
// root, whose save broadcast (700586 / 700587) makes the screen read its kind again (700588).
// Replies and broadcasts of another kind than the one shown change nothing on screen.
//
// Opened by pushing a new instance (the home grid's rank cell), or by name with
// initWithJS({"defaultRankType": kind}) to start on a kind (5: the weekly grab list).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Animation.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMMessageRank;
class DMRank;
class SwitchButton;
class TabrinImagedLabel;
class TabrinScrollableContainer;
class TopRankView;
namespace ui {
class Button;
class ImageView;
class TapGestureRecognizer;
}  // namespace ui

// One entry of the kind menu.
struct RankMenuItem {
  int type;
  const char* title;
  const char* titlePicture;
  const char* icon;
  const char* selectedIcon;
};

class FullRankViewController : public TabrinContainerController,
                               public LoadMoreTableFooterDelegate,
                               public ui::AnimationDelegate {
  BASE_DECLARE_CLASS(FullRankViewController)

 public:
  static constexpr int kPageLimit = 10;
  static constexpr int kMessageRankType = 2;
  static constexpr int kGrabWeekType = 5;
  static constexpr int kGrabTotalType = 1500;
  static constexpr int kGiftRankType = 1;
  static constexpr int kMenuTagBase = 1000;
  static constexpr int kTopViewTagBase = 1000;
  static constexpr int kGrabMenuIndex = 4;
  static constexpr double kMenuHeight = 160;
  static constexpr double kGrabMenuHeight = 55;
  static constexpr double kSpinRepeats = 6;
  static constexpr double kFooterSettleDelay = 1.0;
  static constexpr const char* kAnimationKey = "animationGroup";
  static constexpr const char* kSelfRankKey = "userranks_self_rank_%d";
  static constexpr const char* kNextPageFailed = "数据请求失败！";
  static constexpr const char* kPrizeTitle = "获奖名单";
  static constexpr const char* kPrizePage = "/rules/rank.html";

  // What a page reply says, when it holds a ranking.
  struct PageReply {
    int type = 0;
    int count = 0;
    int sum = 0;
  };
  static std::optional<PageReply> readPageReply(const base::Value& reply);
  // The menu in force (the reduced one while the app is under review) and its size.
  static const RankMenuItem* menuItems();
  static int menuItemCount();
  // The menu index showing a kind (1500 shows under 5); 0 when no item has it.
  static int indexOfRankType(int type);
  // The first page (index 0) or a later one, for the current user.
  static std::string rankPageURL(int type, int index);

  FullRankViewController();
  ~FullRankViewController() override;
  void didInit() override;
  // {"defaultRankType": kind}
  void initWithJS(const base::Value& argument) override;

  bool isFreeTopStyle() const override { return true; }
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- kinds and menu ----
  int rankTypeAtIndex(int index) const;
  bool isGrabRankType() const;
  void actionMenuButton(int tag);
  void actionSwitch(SwitchButton& sender);
  void showGrabMenu(bool show);
  void displayRankListWithType(int type, bool animated);

  // ---- data ----
  void requestRankList(bool nextPage);
  void updateData();
  void reloadRankList();
  void reloadExtraBarItems();

  // ---- refresh and taps ----
  void startReload();
  void startAnimation();
  void stopAnimation();
  void animationDidStart(ui::Animation& animation) override;
  void animationDidStop(ui::Animation& animation, bool finished) override;
  void actionHelp();
  std::shared_ptr<TopRankView> makeTopRankViewForIndex(int index);
  void actionTopRankViewTapped(ui::TapGestureRecognizer& recognizer);
  void showPersonalSpace(const DMRank& rank);
  void showGiftView(const DMRank& rank);
  void showSpaceDetail(const DMMessageRank& rank);

  // ---- table and footer ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView&) override { return true; }
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- state ----
  int currentRankType() const { return currentRankType_; }
  int defaultRankType() const { return defaultRankType_; }
  void setDefaultRankType(int type) { defaultRankType_ = type; }
  int actionCount() const { return actionCount_; }
  int nextRequestIndex() const { return nextRequestIndex_; }
  int sum() const { return sum_; }
  bool isAnimating() const { return isAnimating_; }
  // The rows shown: users, or posts for the hot-post kind.
  const std::vector<std::shared_ptr<DMRank>>& rankList() const { return rankList_; }
  const std::vector<std::shared_ptr<DMMessageRank>>& messageRankList() const { return messageRankList_; }
  std::size_t rankCount() const;
  const std::shared_ptr<SwitchButton>& selectedSwitchBtn() const { return selectedSwitchBtn_; }
  const std::vector<std::shared_ptr<SwitchButton>>& switchButtons() const { return switchButtons_; }
  const std::vector<std::shared_ptr<ui::Button>>& menuBtns() const { return menuBtns_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& menuFgViews() const { return menuFgViews_; }
  const std::shared_ptr<ui::ImageView>& topBgView() const { return topBgView_; }
  const std::shared_ptr<TabrinImagedLabel>& selfRankLabel() const { return selfRankLabel_; }
  const std::shared_ptr<ui::Button>& helpBtn() const { return helpBtn_; }
  const std::shared_ptr<ui::Button>& updateBtn() const { return updateBtn_; }
  const std::shared_ptr<ui::View>& grabMenu() const { return grabMenu_; }
  const std::shared_ptr<ui::View>& menuView() const { return menuView_; }
  double normalHeaderHeight() const { return normalHeaderHeight_; }
  double grabHeaderHeight() const { return grabHeaderHeight_; }

 private:
  void setUpTitleBarWithTopMargin(double topMargin, TabrinScrollableContainer& container);
  void configMenuView();
  void layoutMenuView();
  void setMenuItemSelected(bool selected, int index);
  void clearMenuView();
  void configGrabMenu();
  void handlePage(int type, int result, const base::Value& reply);
  void finishFooterLoading();
  // The user entry behind a row or a top view at this place in the ranking.
  std::shared_ptr<DMRank> rankAt(std::size_t index) const;
  void openUserEntry(const DMRank& rank, bool giftsOfKind);

  int currentRankType_ = -1;
  int defaultRankType_ = -1;
  int actionCount_ = 6;
  int nextRequestIndex_ = 0;
  int sum_ = 0;
  bool isAnimating_ = false;
  double normalHeaderHeight_ = 0;
  double grabHeaderHeight_ = 0;
  std::vector<std::shared_ptr<DMRank>> rankList_;
  std::vector<std::shared_ptr<DMMessageRank>> messageRankList_;
  std::shared_ptr<ui::ImageView> topBgView_;
  std::vector<std::shared_ptr<ui::ImageView>> titleViews_;
  std::vector<std::shared_ptr<ui::Button>> menuBtns_;
  std::vector<std::shared_ptr<ui::ImageView>> menuFgViews_;
  std::shared_ptr<ui::View> menuView_;
  std::shared_ptr<TabrinImagedLabel> selfRankLabel_;
  std::shared_ptr<ui::Button> helpBtn_;
  std::shared_ptr<ui::Button> updateBtn_;
  std::shared_ptr<ui::View> grabMenu_;
  std::shared_ptr<TabrinScrollableContainer> tableHeader_;
  std::vector<std::shared_ptr<SwitchButton>> switchButtons_;
  std::shared_ptr<SwitchButton> selectedSwitchBtn_;
};
