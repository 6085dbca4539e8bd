// The title manager: the user's owned titles on three tabs (free 0, ordinary 1, special 2),
// read from the owned-goods table `_goods`, never from the server's list directly. Created,
// it asks for the user's whole title list (700540); the root saves the reply into the table
// (700396) and the save's broadcast (700398) makes the screen read the table again, keeping
// the current tab. A title tile puts its title on (700598); the result's status 0 takes the
// reply's title into the session's credits record, the badge and the tiles' "已使用" marks.
//
// The header (190 points) holds the credits badge, the avatar, name and gender mark and the
// three tabs; the picture behind it follows the table as it scrolls. The item manager derives
// from this screen with its own request, kinds and grid.
#pragma once

#include <memory>
#include <vector>

#include "TabrinFoundation/BaseViewController.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Credits/Views/TitleMangerCell.h"

class CreditsItem;
class CreditsView;
class TitleTypeButton;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class TitlesManagerController : public BaseViewController,
                                public TabrinChildViewProtocol,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
  BASE_DECLARE_CLASS(TitlesManagerController)

 public:
  using Goods = TitleMangerCell::Goods;
  // Which of the three lists the table shows; none until the view is built.
  enum class Tab { None, Left, Middle, Right };

  static constexpr const char* kListPath = "/commodity/honorary?after=1&limit=500";
  static constexpr const char* kCellIdentifier = "titleCell";
  static constexpr const char* kBackground = "credits_background.jpg";
  static constexpr const char* kCountFormat = "%@个";
  static constexpr int kColums = 3;
  static constexpr double kOverhang = 12;
  static constexpr double kCornerRadius = 8;
  static constexpr double kHeaderHeight = 190;
  static constexpr double kTabTop = 120;
  static constexpr double kTabHeight = 70;
  static constexpr double kBandHeight = 35;
  static constexpr double kAvatarSize = 55;
  static constexpr double kNameWidth = 100;
  // The picture behind the header: its top this far above the table, this high at rest; pulled
  // down further than kPullLimit it stops and grows.
  static constexpr double kBackgroundTop = 153;
  static constexpr double kBackgroundHeight = 307;
  static constexpr double kPullLimit = 128;
  static constexpr double kGrowMargin = 90;

  TitlesManagerController();
  ~TitlesManagerController() override;
  // Sends the list request as soon as the screen exists, before its view is built.
  void didInit() override;

  // Clears the current list and asks for the user's list.
  virtual void sendRequest();
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // Reads the three lists and counts of the user from `_goods` and reloads the table; the
  // current tab stays.
  virtual void updateData();
  // 700398: updateData, consumed. 700598 with status 0: the worn title changes (not consumed).
  bool handleMessage(int type, int result, base::Value arg) override;

  // A tab touched: its list becomes current, then changBtnTypeAndReloadData.
  void changeType(const TitleTypeButton& button);
  // Marks the tab selected and the two others not, and reloads the table.
  void changBtnTypeAndReloadData(const TitleTypeButton& button);

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // The grid's height for the current list; no list yet is a grid of no lines.
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  Tab currentTab() const { return current_; }
  // The list of the current tab (empty when none is current): always the newest list of it.
  const Goods& currentList() const;
  const Goods& leftArray() const { return leftArray_; }
  const Goods& middleArray() const { return middleArray_; }
  const Goods& rightArray() const { return rightArray_; }
  TitleTypeButton* leftBtn() const { return leftBtn_.get(); }
  TitleTypeButton* middleBtn() const { return middleBtn_.get(); }
  TitleTypeButton* rightBtn() const { return rightBtn_.get(); }
  const std::shared_ptr<ui::TableView>& headtable() const { return headtable_; }
  ui::ImageView* headBackGround() const { return headBackGround_.get(); }
  CreditsView* creditsView() const { return creditsView_.get(); }
  double headerwidth() const { return headerwidth_; }

 protected:
  void setCurrentTab(Tab tab) { current_ = tab; }
  TitleTypeButton* buttonOf(Tab tab) const;
  // Shows the session's credits record on the badge.
  void refreshCreditsView();
  // The user's owned goods of the type, in the table's order (700399).
  Goods readKind(int goodsType);

  Goods leftArray_;
  Goods middleArray_;
  Goods rightArray_;

 private:
  std::shared_ptr<ui::View> makeHeader();
  Tab current_ = Tab::None;
  double headerwidth_ = 0;
  std::shared_ptr<ui::TableView> headtable_;
  std::shared_ptr<ui::ImageView> headBackGround_;
  std::shared_ptr<CreditsView> creditsView_;
  std::shared_ptr<TitleTypeButton> leftBtn_;
  std::shared_ptr<TitleTypeButton> middleBtn_;
  std::shared_ptr<TitleTypeButton> rightBtn_;
};
