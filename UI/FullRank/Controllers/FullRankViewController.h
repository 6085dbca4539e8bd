// FullRankViewController: the leaderboard. The title bar, pinned at the top of the screen,
// names the kind and shows the user's own rank, or the help button for the hot-post kind; under
// it a row of menu icons (the top of the table header, scrolling with the list) picks the kind; the list shows the first three on top and the rest as
// rows, ten per page with load-more. The grab kind adds a strip that switches between its
// weekly and total lists and opens the prize list.
//
// The pages, the store reload, the top three and the rows are PagedRankController's.
//
// Opened by pushing a new instance (the home grid's rank cell), or by name with
// initWithJS({"defaultRankType": kind}) to start on a kind (5: the weekly grab list).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Animation.h"
#include "UI/FullRank/Controllers/PagedRankController.h"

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

class FullRankViewController : public PagedRankController, public ui::AnimationDelegate {
  BASE_DECLARE_CLASS(FullRankViewController)

 public:
  static constexpr int kMessageRankType = 2;
  static constexpr int kGrabWeekType = 5;
  static constexpr int kGrabTotalType = 1500;
  static constexpr int kGiftRankType = 1;
  static constexpr int kMenuTagBase = 1000;
  static constexpr int kGrabMenuIndex = 4;
  // The menu's least height, and how far it reaches below the header picture: the icons'
  // bottoms 10 points under the picture's lower edge, the titles under them.
  static constexpr double kMenuHeight = 160;
  static constexpr double kMenuBelowPicture = 40;
  static constexpr double kGrabMenuHeight = 55;
  static constexpr double kSpinRepeats = 6;
  static constexpr const char* kAnimationKey = "animationGroup";
  static constexpr const char* kSelfRankKey = "userranks_self_rank_%d";
  static constexpr const char* kPrizeTitle = "获奖名单";
  static constexpr const char* kPrizePage = "/rules/rank.html";

  // The menu in force (the reduced one while the app is under review) and its size.
  static const RankMenuItem* menuItems();
  static int menuItemCount();
  // The menu index showing a kind (1500 shows under 5); 0 when no item has it.
  static int indexOfRankType(int type);

  FullRankViewController();
  ~FullRankViewController() override;
  void didInit() override;
  // {"defaultRankType": kind}
  void initWithJS(const base::Value& argument) override;

  bool isFreeTopStyle() const override { return true; }
  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  // ---- kinds and menu ----
  int rankTypeAtIndex(int index) const;
  bool isGrabRankType() const;
  void actionMenuButton(int tag);
  void actionSwitch(SwitchButton& sender);
  void showGrabMenu(bool show);
  void displayRankListWithType(int type, bool animated);

  // ---- data ----
  void reloadRankList() override;
  void reloadExtraBarItems();

  // ---- refresh and taps ----
  void startReload();
  void startAnimation();
  void stopAnimation();
  void animationDidStart(ui::Animation& animation) override;
  void animationDidStop(ui::Animation& animation, bool finished) override;
  void actionHelp();
  void showGiftView(const DMRank& rank);
  void showSpaceDetail(const DMMessageRank& rank) override;

  // ---- table: the grab kinds' own rows ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // ---- state ----
  int defaultRankType() const { return defaultRankType_; }
  void setDefaultRankType(int type) { defaultRankType_ = type; }
  int actionCount() const { return actionCount_; }
  bool isAnimating() const { return isAnimating_; }
  const std::shared_ptr<SwitchButton>& selectedSwitchBtn() const { return selectedSwitchBtn_; }
  const std::vector<std::shared_ptr<SwitchButton>>& switchButtons() const { return switchButtons_; }
  const std::vector<std::shared_ptr<ui::Button>>& menuBtns() const { return menuBtns_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& menuFgViews() const { return menuFgViews_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& titleViews() const { return titleViews_; }
  const std::shared_ptr<TabrinImagedLabel>& selfRankLabel() const { return selfRankLabel_; }
  const std::shared_ptr<ui::Button>& helpBtn() const { return helpBtn_; }
  const std::shared_ptr<ui::Button>& updateBtn() const { return updateBtn_; }
  const std::shared_ptr<ui::View>& grabMenu() const { return grabMenu_; }
  const std::shared_ptr<ui::View>& menuView() const { return menuView_; }
  double normalHeaderHeight() const { return normalHeaderHeight_; }
  double grabHeaderHeight() const { return grabHeaderHeight_; }

 protected:
  void pageReplyTaken() override { stopAnimation(); }
  void openUserEntry(const DMRank& rank) override;
  void openTopEntry(const DMRank& rank, TopRankView& view, ui::TapGestureRecognizer& recognizer) override;
  std::shared_ptr<ui::TableViewCell> postRankCell(ui::TableView& tableView, std::size_t row) override;
  double postRankCellHeight(std::size_t row) override;

 private:
  void setUpTitleBar(TabrinScrollableContainer& container);
  // Where the refresh button stands while the list is at its top.
  double updateButtonTop() const;
  void configMenuView();
  void layoutMenuView();
  void setMenuItemSelected(bool selected, int index);
  void clearMenuView();
  void configGrabMenu();

  int defaultRankType_ = -1;
  int actionCount_ = 6;
  bool isAnimating_ = false;
  double normalHeaderHeight_ = 0;
  double grabHeaderHeight_ = 0;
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
