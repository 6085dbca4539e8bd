/*
 * Builds the leaderboard page's header, menu and grab strip, and turns taps on them into a change
 * of the current kind. Menu icons and strip tabs both resolve to a type through rankTypeAtIndex
 * and end in displayRankListWithType, which restyles the menu, resizes the header, resets the bar
 * items and requests the list. The base class holds the ranks and the table; the overrides here
 * replace its first section and its rows while a grab kind is current. currentRankType_ decides
 * nearly every branch, and selectedSwitchBtn_ remembers which grab list was chosen last.
 */
#include "UI/FullRank/Controllers/FullRankViewController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/PhasedDashView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Credits/Controllers/GiftManageContainer.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/FullRank/Views/FullRankCell.h"
#include "UI/FullRank/Views/MessageRankCell.h"
#include "UI/FullRank/Views/MessageRankHelp.h"
#include "UI/FullRank/Views/TopRankView.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/Rank/Views/TiledContentCell.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Common/Views/RefreshSpin.h"

BASE_REGISTER_CLASS(FullRankViewController, PagedRankController)

namespace {

// The position in this table is the menu index and, added to kMenuTagBase, the button's tag; type
// is the kind itself and follows no order. kGrabMenuIndex (4) has to stay the position of type 5
// here, because actionSwitch looks the grab entry up by that index.
constexpr RankMenuItem kFullRankMenuFull[] = {
    {0, "被赞最多", "fullrank_menu_title_praise", "fullrank_menu_fg_praise", "fullrank_menu_fg_selected_praise"},
    {2, "最热帖子", "fullrank_menu_title_message", "fullrank_menu_fg_message", "fullrank_menu_fg_selected_message"},
    {1, "收礼最多", "fullrank_menu_title_gift", "fullrank_menu_fg_gift", "fullrank_menu_fg_selected_gift"},
    {3, "积分牛人", "fullrank_menu_title_credit", "fullrank_menu_fg_credit", "fullrank_menu_fg_selected_credit"},
    {5, "抢人最多", "fullrank_menu_title_grab", "fullrank_menu_fg_grab", "fullrank_menu_fg_selected_grab"},
    {6, "PK大师", "fullrank_menu_title_pk_win_count", "fullrank_menu_fg_pk_win_count",
     "fullrank_menu_fg_selected_pk_win_count"},
};

// The same without the grab entry, while the app is under review.
constexpr RankMenuItem kFullRankMenuReduced[] = {
    kFullRankMenuFull[0], kFullRankMenuFull[1], kFullRankMenuFull[2], kFullRankMenuFull[3], kFullRankMenuFull[5],
};

// Exactly one icon has this size at a time, so the row's total width stays the same whichever kind
// is chosen.
constexpr double kFullRankSelectedSize = 60;
constexpr double kFullRankItemSize = 40;
// Taken off each side of the button: a 40 point button holds a 22 point glyph, and the 60 point
// one a 42 point glyph.
constexpr double kFullRankIconMargin = 9;
constexpr double kFullRankMenuSide = 10;
// The kinds' title pills stand clear above the panel under the menu, whose corner rings
// reach 8 points above its top; the icons stand over them.
constexpr double kFullRankMenuBottom = 30;
// Measured from the menu's bottom to the middle of a title picture, not to its edge: in a menu 160
// high the titles are centred at 144, below icons that end at 130.
constexpr double kFullRankTitleBottom = 16;

}  // namespace

// ---- the menu tables -----------------------------------------------------------------------------

const RankMenuItem* FullRankViewController::menuItems() {
  // menuItemCount tests the same condition, and the two must keep agreeing, since callers index
  // this table up to that count.
  return CampusSingleton::IsChecking() ? kFullRankMenuReduced : kFullRankMenuFull;
}

int FullRankViewController::menuItemCount() {
  return CampusSingleton::IsChecking() ? static_cast<int>(std::size(kFullRankMenuReduced))
                                       : static_cast<int>(std::size(kFullRankMenuFull));
}

// The total grab list has no entry of its own, so 1500 is first turned into 5 and gives index 4 in
// the full menu. An unknown type falls back to the first entry, which means a result of 0 does not
// prove that the type was found.
int FullRankViewController::indexOfRankType(int type) {
  if (type == kGrabTotalType) type = kGrabWeekType;
  const RankMenuItem* items = menuItems();
  const int count = menuItemCount();
  for (int i = 0; i < count; ++i)
    if (items[i].type == type) return i;
  return 0;
}

// ---- life cycle ----------------------------------------------------------------------------------

FullRankViewController::FullRankViewController() = default;
FullRankViewController::~FullRankViewController() = default;

// Fixes the number of usable entries once, while menuItems() asks again on every call. Code that
// walks or indexes the menu therefore checks against both counts.
void FullRankViewController::didInit() {
  PagedRankController::didInit();
  actionCount_ = CampusSingleton::IsChecking() ? 5 : 6;
}

// Only stores the kind, and an absent key keeps the current one. viewDidLoad reads it, so this has
// to run before the view loads to have an effect.
void FullRankViewController::initWithJS(const base::Value& argument) {
  if (argument["defaultRankType"].isPresent()) defaultRankType_ = argument["defaultRankType"].intValue();
}

// The order matters here: the list with its picture comes first, since the menu's height is
// derived from the picture, then the header from top to bottom, then the two header heights
// measured from the finished strip, and last the refresh button, which is placed by the menu's
// frame.
void FullRankViewController::setUpTabrinContainer() {
  auto self = std::static_pointer_cast<FullRankViewController>(shared_from_this());
  std::weak_ptr<FullRankViewController> weak = self;
  ui::View& root = *view();
  const double w = root.bounds().width();

  // The picture (a cup) heads the page under the title bar: laid behind the bar, the bar hid
  // the top of what it shows.
  auto table = setUpRankList("fullrank_top_bg", kPictureUnderBar);

  // Header: the title bar's room (the bar is pinned at the top of the screen), the menu of
  // kinds over the picture, its icons across the picture's lower edge, and the top of the
  // panel the rows continue.
  tableHeader_ = TabrinScrollableContainer::create(gfx::Rect(0, 0, w, 800));
  // The 800 point height is only working room for adding the parts; the frame is cut to the
  // measured height before the table receives the header.
  setUpTitleBar(*tableHeader_);
  menuView_ = ui::View::create();
  menuView_->setBackgroundColor(gfx::Color::clear());
  const double pictureHeight = topBgView() ? topBgView()->frame().height() : 0;
  // A picture 150 high gives max(160, 190) = 190, so the icons, 30 above the menu's bottom, end at
  // 160, which is 10 past the picture's height. With no picture the menu takes its least height of
  // 160.
  tableHeader_->addSubView(menuView_, gfx::EdgeInsets(0, 0, 0, 0),
                           std::max(kMenuHeight, pictureHeight + kMenuBelowPicture));
  configMenuView();
  std::shared_ptr<TabrinContentView> panel;
  grabMenu_ = addHeaderStrip(*tableHeader_, kGrabMenuHeight, panel);
  grabMenu_->setHidden(true);
  configGrabMenu();
  // Without the strip the header ends where the panel's content area begins, so only the panel's
  // upper rim shows. With the strip it ends at the panel's top plus the strip's height.
  // showGrabMenu switches between these two values.
  normalHeaderHeight_ = panel->frame().minY() + panel->contentArea().minY();
  grabHeaderHeight_ = panel->frame().minY() + grabMenu_->frame().height();
  tableHeader_->setFrame(gfx::Rect(0, 0, w, normalHeaderHeight_));
  table->setTableHeaderView(tableHeader_);

  setUpPaddingFooter(*table);

  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());

  // Added to the root view and not to the header, so it does not scroll by itself;
  // scrollViewDidScroll moves it along.
  updateBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(260, updateButtonTop(), 40, 65));
  updateBtn_->setImage(gfx::Image::named("mainViewUpdate"), ui::kControlStateNormal);
  updateBtn_->setImage(gfx::Image::named("mainViewUpdate"), ui::kControlStateHighlighted);
  // The 25 point inset at the top leaves a 40 by 40 area for the picture in the lower part of the
  // 65 point button, while the whole button takes the tap.
  updateBtn_->setImageEdgeInsets(gfx::EdgeInsets(25, 0, 0, 0));
  updateBtn_->setBackgroundColor(gfx::Color::clear());
  updateBtn_->setAlpha(0.5);
  updateBtn_->layer().setCornerRadius(8);
  updateBtn_->setClipsToBounds(true);
  // The page owns the button and the button owns this closure, so a strong reference to the page
  // would keep both alive for good.
  updateBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->startReload();
  }, ui::kControlEventTouchUpInside);
  root.addSubview(updateBtn_);
  pinTitleBar();
}

double FullRankViewController::updateButtonTop() const {
  // Over the menu's top corner, as the menu lies at rest.
  return menuView_ ? menuView_->frame().minY() - 10 : -10;
}

// The rank label and the help button share the right end of the bar and both start hidden;
// reloadExtraBarItems shows the one that fits the current kind.
void FullRankViewController::setUpTitleBar(TabrinScrollableContainer& container) {
  auto bar = addTitleBar(container);
  std::weak_ptr<FullRankViewController> weak = std::static_pointer_cast<FullRankViewController>(shared_from_this());

  selfRankLabel_ = TabrinImagedLabel::create();
  selfRankLabel_->setImage(gfx::Image::named("fullrank_self_rank"), "", false);
  selfRankLabel_->textLabel()->setTextColor(gfx::Color::white());
  selfRankLabel_->setTextEdgeInsets(gfx::EdgeInsets(10, 5, 10, 0));
  selfRankLabel_->setHidden(true);
  bar->addSubview(selfRankLabel_);

  const gfx::Rect barFrame = bar->bounds();
  // On a bar 320 wide and 44 high this gives x = 240 and y = 7: a 15 point margin on the right,
  // and 2 points above the exact middle.
  helpBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                gfx::Rect(barFrame.width() - 65 - 15, (barFrame.height() - 26) / 2 - 2, 65, 26));
  helpBtn_->setBackgroundImage(gfx::Image::named("common_help"), ui::kControlStateNormal);
  helpBtn_->setBackgroundImage(gfx::Image::named("common_help_touch"), ui::kControlStateHighlighted);
  helpBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->actionHelp();
  }, ui::kControlEventTouchUpInside);
  helpBtn_->setHidden(true);
  bar->addSubview(helpBtn_);
}

// A negative default means that no kind was asked for, and type 0 opens. There is no animation, as
// the menu has no earlier state on screen to move from.
void FullRankViewController::viewDidLoad() {
  PagedRankController::viewDidLoad();
  displayRankListWithType(defaultRankType_ >= 0 ? defaultRankType_ : 0, false);
}

// ---- kinds and menu ------------------------------------------------------------------------------

int FullRankViewController::rankTypeAtIndex(int index) const {
  // An index outside either count is treated as the first entry instead of being refused.
  if (index < 0 || index >= actionCount_ || index >= menuItemCount()) index = 0;
  const int type = menuItems()[index].type;
  if (type != kGrabWeekType) return type;
  // The grab entry stands for two kinds, and the strip's selected tab decides: tag 0 gives 5, any
  // other gives 1500. Coming back to the grab entry from another kind therefore reopens the list
  // that was last chosen there.
  return selectedSwitchBtn_ && selectedSwitchBtn_->tag() != 0 ? kGrabTotalType : kGrabWeekType;
}

bool FullRankViewController::isGrabRankType() const {
  return currentRankType_ == kGrabWeekType || currentRankType_ == kGrabTotalType;
}

// Fills titleViews_, menuBtns_ and menuFgViews_ in step, so one index addresses the same entry in
// all three. Frames are left provisional, since layoutMenuView sets the real ones and marks the
// current kind.
void FullRankViewController::configMenuView() {
  std::weak_ptr<FullRankViewController> weak = std::static_pointer_cast<FullRankViewController>(shared_from_this());
  const int count = std::min(actionCount_, menuItemCount());
  for (int i = 0; i < count; ++i) {
    const RankMenuItem& item = menuItems()[i];
    auto title = ui::ImageView::create(gfx::Rect(0, 0, 40, 15));
    title->setImage(gfx::Image::named(item.titlePicture));
    title->setContentMode(ui::ContentMode::ScaleAspectFit);
    menuView_->addSubview(title);
    titleViews_.push_back(title);

    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kFullRankItemSize, kFullRankItemSize));
    button->setTag(kMenuTagBase + i);
    button->setBackgroundImage(gfx::Image::named("fullrank_menu_bg"), ui::kControlStateNormal);
    button->setBackgroundImage(gfx::Image::named("fullrank_menu_bg_highlighted"), ui::kControlStateHighlighted);
    button->addTarget(weak, [weak](ui::Control& sender) {
      if (auto me = weak.lock()) me->actionMenuButton(sender.tag());
    }, ui::kControlEventTouchUpInside);
    // The glyph stays inside its round disc at either size (a margin that the flexible size
    // keeps as the chosen item grows).
    auto icon = ui::ImageView::create(button->bounds().insetBy(kFullRankIconMargin, kFullRankIconMargin));
    icon->setContentMode(ui::ContentMode::ScaleAspectFit);
    icon->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
    // The icon covers the middle of the button, so it must not take the touches meant for the
    // button beneath it.
    icon->setUserInteractionEnabled(false);
    button->addSubview(icon);
    menuView_->addSubview(button);
    menuBtns_.push_back(button);
    menuFgViews_.push_back(icon);
    // Works only after the icon has been appended, because setMenuItemSelected checks the index
    // against menuFgViews_.
    setMenuItemSelected(false, i);
  }
  layoutMenuView();
}

// Reads the selection from currentRankType_, so that has to be set before the call. It highlights
// the current entry but does not clear the previous one, which displayRankListWithType does
// beforehand.
void FullRankViewController::layoutMenuView() {
  const int count = static_cast<int>(menuBtns_.size());
  if (count == 0) return;
  const double m = menuView_->bounds().width();
  const double n = menuView_->bounds().height();
  const int selected = indexOfRankType(currentRankType_);
  // The width left after the side margins and the icons is shared among the spaces between them.
  // At 320 points with six entries that is (320 - 20 - 260) / 5 = 8; with five entries it is (320
  // - 20 - 220) / 4 = 20. A single entry has no space to share, and the test avoids dividing by
  // zero.
  const double gap = count > 1 ? (m - 2 * kFullRankMenuSide - ((count - 1) * kFullRankItemSize + kFullRankSelectedSize)) /
                                     (count - 1)
                               : 0;
  double x = kFullRankMenuSide;
  for (int i = 0; i < count; ++i) {
    const double size = i == selected ? kFullRankSelectedSize : kFullRankItemSize;
    // The size is subtracted from a common lower edge, so the chosen icon grows upwards: in a menu
    // 160 high it starts at 70 and the others at 90, and all of them end at 130.
    menuBtns_[i]->setFrame(gfx::Rect(x, n - kFullRankMenuBottom - size, size, size));
    titleViews_[i]->setCenter(gfx::Point(x + size / 2, n - kFullRankTitleBottom));
    x += size + gap;
  }
  setMenuItemSelected(true, selected);
}

void FullRankViewController::setMenuItemSelected(bool selected, int index) {
  if (index < 0 || index >= static_cast<int>(menuFgViews_.size()) || index >= menuItemCount()) return;
  const RankMenuItem& item = menuItems()[index];
  menuFgViews_[index]->setImage(gfx::Image::named(selected ? item.selectedIcon : item.icon));
}

// The icons are children of the buttons and leave the screen with them. All three lists are
// emptied together because they share indexes, and because configMenuView appends, so running it
// on filled lists would double the menu.
void FullRankViewController::clearMenuView() {
  for (auto& v : titleViews_) v->removeFromSuperview();
  for (auto& b : menuBtns_) b->removeFromSuperview();
  titleViews_.clear();
  menuBtns_.clear();
  menuFgViews_.clear();
}

// The tag carries the index: 1002 means entry 2. Tapping the current kind is not ignored; it
// requests the list again.
void FullRankViewController::actionMenuButton(int tag) {
  const int index = tag - kMenuTagBase;
  if (index >= 0 && index < actionCount_) displayRankListWithType(rankTypeAtIndex(index), true);
}

void FullRankViewController::configGrabMenu() {
  struct Tab {
    const char* picture;
    const char* title;
  };
  // The order sets the tags that other methods rely on: 0 is the weekly list, 1 the total list and
  // 2 the prize page, which has no picture.
  const Tab tabs[] = {{"fullrank_grab_week", "周榜"}, {"fullrank_grab_total", "总榜"}, {nullptr, kPrizeTitle}};
  const double width = grabMenu_->bounds().width() / 3;
  std::weak_ptr<FullRankViewController> weak = std::static_pointer_cast<FullRankViewController>(shared_from_this());
  for (int tag = 0; tag < 3; ++tag) {
    auto button = base::make<SwitchButton>(gfx::Rect(width * tag, 0, width, 50));
    button->setTag(tag);
    if (tabs[tag].picture) button->setImage(gfx::Image::named(tabs[tag].picture), ui::kControlStateNormal);
    button->setTitle(tabs[tag].title, ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(12));
    button->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    button->addTarget(weak, [weak](ui::Control& sender) {
      if (auto me = weak.lock()) me->actionSwitch(static_cast<SwitchButton&>(sender));
    }, ui::kControlEventTouchUpInside);
    grabMenu_->addSubview(button);
    switchButtons_.push_back(button);
  }
  // The weekly tab starts selected, which makes rankTypeAtIndex answer 5 for the grab entry until
  // another tab is chosen.
  selectedSwitchBtn_ = switchButtons_[0];
  selectedSwitchBtn_->setSwitchSelected(true);
}

void FullRankViewController::actionSwitch(SwitchButton& sender) {
  if (selectedSwitchBtn_.get() == &sender) return;
  // The prize tab opens a page of its own and returns before the selection changes, so the tab of
  // the list on show is still marked when the user comes back.
  if (sender.tag() == 2) {
    auto page = base::make<HelpInfoWebContainer>();
    page->setTitleStr(kPrizeTitle);
    page->setUrlStr(base::Settings::getString("download_host") + kPrizePage);
    if (auto nav = navigationController()) nav->pushViewController(page, true);
    return;
  }
  // The sender arrives as a plain reference, so the loop finds the shared pointer that
  // selectedSwitchBtn_ has to hold.
  for (const auto& button : switchButtons_) {
    if (button.get() != &sender) continue;
    if (selectedSwitchBtn_) selectedSwitchBtn_->setSwitchSelected(false);
    selectedSwitchBtn_ = button;
    selectedSwitchBtn_->setSwitchSelected(true);
  }
  // Must follow the change of selectedSwitchBtn_, since rankTypeAtIndex reads it to choose between
  // 5 and 1500.
  displayRankListWithType(rankTypeAtIndex(kGrabMenuIndex), true);
}

void FullRankViewController::showGrabMenu(bool show) {
  // Returns when the strip is already in the wanted state, so moving between the weekly and total
  // lists leaves the header alone.
  if (!grabMenu_ || grabMenu_->isHidden() == !show) return;
  grabMenu_->setHidden(!show);
  gfx::Rect frame = tableHeader_->frame();
  frame.size.height = show ? grabHeaderHeight_ : normalHeaderHeight_;
  tableHeader_->setFrame(frame);
  // The header is handed to the table again after its height changes, so that the rows are placed
  // below the new height.
  if (auto table = loadMoreTableView()) table->setTableHeaderView(tableHeader_);
}

// Only the menu and header work depends on a real change of kind. The title, the bar items and the
// request are renewed even when the type is the current one.
void FullRankViewController::displayRankListWithType(int type, bool animated) {
  if (type != currentRankType_) {
    const int old = currentRankType_;
    currentRankType_ = type;
    showGrabMenu(isGrabRankType());
    auto change = [this, old] {
      // The old entry is cleared before layoutMenuView marks the new one. Between 5 and 1500 both
      // are index 4, and the reverse order would leave that entry unmarked.
      setMenuItemSelected(false, indexOfRankType(old));
      layoutMenuView();
    };
    if (animated) {
      ui::View::animate(0.3, change);
    } else {
      change();
    }
  }
  const int count = menuItemCount();
  const int index = indexOfRankType(type);
  const std::string title = index < count ? menuItems()[index].title : "";
  tabrinNavigationItem()->setTitle(title);
  if (auto bar = tabrinNavigationBar())
    if (auto label = bar->titleLabel()) label->setText(title);
  // Ends a spin that belongs to the previous kind's refresh. Until it ends, isAnimating_ would
  // make startReload ignore taps.
  stopAnimation();
  // Both items are hidden here because reloadExtraBarItems only ever shows them; without this the
  // previous kind's rank or help button would stay in the bar.
  if (selfRankLabel_) selfRankLabel_->setHidden(true);
  if (helpBtn_) helpBtn_->setHidden(true);
  updateData();
  requestRankList(false);
}

// ---- data ----------------------------------------------------------------------------------------

void FullRankViewController::reloadRankList() {
  reloadExtraBarItems();
  PagedRankController::reloadRankList();
}

// The hot-post kind gets the help button and returns. Any other kind gets the user's own rank,
// stored per type, so type 3 is read from "userranks_self_rank_3".
void FullRankViewController::reloadExtraBarItems() {
  if (currentRankType_ == kMessageRankType) {
    if (helpBtn_) helpBtn_->setHidden(false);
    return;
  }
  auto bar = tabrinNavigationBar();
  if (!selfRankLabel_ || !bar) return;
  const int rank = CampusSingleton::sharedInstance()
                       ->currentUserDataForKey(base::format(kSelfRankKey, currentRankType_))
                       .intValue();
  // Ranks count from 1; a lower value means there is no rank to show, and the label keeps its
  // hidden state.
  if (rank < 1) return;
  selfRankLabel_->textLabel()->setText(base::format("%d名", rank));
  const gfx::Rect area = bar->bounds();
  // The text has to be set before measuring. The size is capped at the bar's, so a long text
  // cannot make the label larger than the bar.
  const gfx::Size fit = selfRankLabel_->sizeThatFits(area.size);
  const double width = std::min(fit.width, area.width());
  const double height = std::min(fit.height, area.height());
  selfRankLabel_->setFrame(gfx::Rect(area.width() - width - 15, (area.height() - height) / 2 - 3, width, height));
  selfRankLabel_->setNeedsLayout();
  selfRankLabel_->setHidden(false);
}

// ---- refresh -------------------------------------------------------------------------------------

void FullRankViewController::startReload() {
  // Taps during a spin are dropped. The flag is raised by animationDidStart and not here, so the
  // guard takes hold once the animation has begun.
  if (isAnimating_) return;
  startAnimation();
  requestRankList(false);
}

// The page passes itself along so that animationDidStart and animationDidStop keep isAnimating_
// current. If the button has no image view there is no spin, yet startReload still sends its
// request.
void FullRankViewController::startAnimation() {
  if (!updateBtn_ || !updateBtn_->imageView()) return;
  updateBtn_->imageView()->layer().addAnimation(
      refresh_spin::group(kSpinRepeats, std::static_pointer_cast<FullRankViewController>(shared_from_this())),
      kAnimationKey);
}

// Runs when a page reply is taken as well as on a change of kind. It leaves isAnimating_ as it is;
// animationDidStop lowers it.
void FullRankViewController::stopAnimation() {
  if (isAnimating_ && updateBtn_ && updateBtn_->imageView()) updateBtn_->imageView()->layer().removeAllAnimations();
}

void FullRankViewController::animationDidStart(ui::Animation&) { isAnimating_ = true; }

void FullRankViewController::animationDidStop(ui::Animation&, bool) { isAnimating_ = false; }

// ---- taps ----------------------------------------------------------------------------------------

void FullRankViewController::actionHelp() {
  auto root = view();
  if (!root) return;
  auto help = MessageRankHelp::create(root->bounds(), false);
  if (!help) return;
  help->setTitle(MessageRankHelp::kTitle);
  root->addSubview(help);
  help->show();
}

// The tap point is converted to the avatar's own coordinates before the test. The avatar leads to
// the personal space in every kind, and a tap elsewhere follows openUserEntry, so the two differ
// only in the gift kind.
void FullRankViewController::openTopEntry(const DMRank& rank, TopRankView& top, ui::TapGestureRecognizer& recognizer) {
  ui::ImageView* avatar = top.avatarView();
  if (avatar && avatar->bounds().contains(recognizer.locationInView(avatar))) {
    showPersonalSpace(rank);
    return;
  }
  openUserEntry(rank);
}

void FullRankViewController::openUserEntry(const DMRank& rank) {
  if (currentRankType_ == kGiftRankType) {
    showGiftView(rank);
  } else {
    showPersonalSpace(rank);
  }
}

void FullRankViewController::showGiftView(const DMRank& rank) {
  auto gifts = base::make<GiftManageContainer>();
  gifts->setStudent(rank.convertToUserInfo());
  gifts->setShouldRequestGiftList(true);
  if (auto nav = navigationController()) nav->pushViewController(gifts, true);
}

void FullRankViewController::showSpaceDetail(const DMMessageRank& rank) {
  // An entry without its post has nothing to open, and the tap does nothing.
  if (!rank.spaceMessage) return;
  auto browser = base::make<PostBrowserController>();
  browser->initWithMessageData(base::Value(std::static_pointer_cast<base::Object>(rank.spaceMessage)));
  browser->setIsInSpecialArea(false);
  if (auto nav = navigationController()) nav->pushViewController(browser, true);
}

// ---- table: the hot posts and the grab kinds ---------------------------------------------------

std::shared_ptr<ui::TableViewCell> FullRankViewController::postRankCell(ui::TableView& tableView, std::size_t row) {
  auto cell = std::dynamic_pointer_cast<MessageRankCell>(tableView.dequeueReusableCellWithIdentifier(MessageRankCell::kIdentifier));
  if (!cell) cell = base::make<MessageRankCell>(ui::TableViewCellStyle::Default, MessageRankCell::kIdentifier);
  // The row is checked against the list first, so a row past its end still gives the table a cell
  // without reading outside the list.
  if (row < messageRankList().size()) cell->updateWithData(*messageRankList()[row], static_cast<unsigned>(row));
  return cell;
}

double FullRankViewController::postRankCellHeight(std::size_t row) {
  return MessageRankCell::cellHeightWithIndex(static_cast<unsigned>(row));
}

// In the grab kinds the first section holds up to three ranks: two ranks give two rows, twelve
// give three. Other sections and kinds are counted by the base class.
std::size_t FullRankViewController::numberOfRowsInSection(ui::TableView& tableView, std::size_t section) {
  if (isGrabRankType() && section == 0) return std::min<std::size_t>(rankCount(), 3);
  return PagedRankController::numberOfRowsInSection(tableView, section);
}

std::shared_ptr<ui::TableViewCell> FullRankViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  if (!isGrabRankType()) return PagedRankController::cellForRowAtIndexPath(tableView, indexPath);
  const std::size_t row = indexPath.row;
  if (indexPath.section == 0) {
    auto cell = std::dynamic_pointer_cast<GrabTopRankCell>(tableView.dequeueReusableCellWithIdentifier(GrabTopRankCell::kIdentifier));
    if (!cell) cell = base::make<GrabTopRankCell>(ui::TableViewCellStyle::Default, GrabTopRankCell::kIdentifier);
    if (auto rank = rankAt(row)) cell->updateWithRank(*rank, static_cast<int>(row));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<GrabRankCell>(tableView.dequeueReusableCellWithIdentifier(GrabRankCell::kIdentifier));
  if (!cell) cell = base::make<GrabRankCell>(ui::TableViewCellStyle::Default, GrabRankCell::kIdentifier);
  // The second section continues after the first three, so its row 0 is rank index 3, the fourth
  // place. The same shifted index goes to the cell as its position.
  if (auto rank = rankAt(row + 3)) cell->updateWithRank(*rank, static_cast<int>(row + 3));
  return cell;
}

double FullRankViewController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Has to choose by section just as cellForRowAtIndexPath does, or a cell would get the height of
  // the other type.
  if (isGrabRankType()) return indexPath.section == 0 ? GrabTopRankCell::cellHeight() : GrabRankCell::cellHeight();
  return PagedRankController::heightForRowAtIndexPath(tableView, indexPath);
}

void FullRankViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The grab kinds' first three are plain rows, not top views.
  if (isGrabRankType() && indexPath.section == 0) {
    // Deselected at once, so the row is not still highlighted when the user returns from the
    // opened page.
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (auto rank = rankAt(indexPath.row)) openUserEntry(*rank);
    return;
  }
  PagedRankController::didSelectRowAtIndexPath(tableView, indexPath);
}

void FullRankViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (updateBtn_) {
    const double y = scrollView.contentOffset().y;
    gfx::Rect frame = updateBtn_->frame();
    // Scrolling up by 30 with a resting top of 54 puts the button at 24, in step with the header.
    // Pulling the list down gives a negative offset, which counts as 0, so the button stays at
    // rest.
    frame.origin.y = (y > 0 ? -y : 0) + updateButtonTop();
    updateBtn_->setFrame(frame);
  }
  PagedRankController::scrollViewDidScroll(scrollView);
}
