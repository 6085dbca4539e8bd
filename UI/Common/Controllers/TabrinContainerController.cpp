/*
 * Puts a navigation bar and a content panel into the board's scroll stack and shows child screens
 * one at a time inside the panel. viewDidLoad lets the subclass build through
 * setUpTabrinContainer(), then fills the bar from the navigation item. Taps on bar items arrive in
 * the handle methods, which pop, push, present or swap a child. In a swap the requested child is
 * first waiting, then switching, then current; a request made during a cross-fade only replaces
 * the waiting one.
 */
#include "UI/Common/Controllers/TabrinContainerController.h"

#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Views/PinnedBarBand.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"

BASE_REGISTER_CLASS(TabrinContainerController, TabrinBoardController)

TabrinContainerController::TabrinContainerController() = default;
TabrinContainerController::~TabrinContainerController() = default;

// Creates the item on first use, which is why viewDidLoad tests the member itself when it asks
// whether the screen has touched it.
const std::shared_ptr<TabrinNavigationItem>& TabrinContainerController::tabrinNavigationItem() {
  if (!tabrinNavigationItem_) tabrinNavigationItem_ = base::make<TabrinNavigationItem>();
  return tabrinNavigationItem_;
}

void TabrinContainerController::setTabrinNavigationItem(std::shared_ptr<TabrinNavigationItem> item) {
  tabrinNavigationItem_ = std::move(item);
}

void TabrinContainerController::viewDidLoad() {
  TabrinBoardController::viewDidLoad();
  // An override has to create the bar, directly or through one of the set-up methods, because the
  // lines below use it without a test.
  setUpTabrinContainer();
  auto self = std::static_pointer_cast<TabrinContainerController>(shared_from_this());
  tabrinNavigationBar_->setDelegate(std::weak_ptr<TabrinBarDelegate>(self));
  // Only a navigation item the screen already touched takes the screen's title.
  if (tabrinNavigationItem_ && tabrinNavigationItem_->title().empty()) {
    tabrinNavigationItem_->setTitle(title());
  }
  if (tabrinNavigationItem_) {
    const auto& rights = tabrinNavigationItem_->rightBarItems();
    // An index past the right items, or an item that is not a child tab, selects nothing.
    if (defaultBarItemIndex_ < rights.size()) {
      if (auto* tab = dynamic_cast<TabrinBarNavChildItem*>(rights[defaultBarItemIndex_].get())) {
        tab->setSelected(true);
      }
    }
  }
  // This runs after the set-up hook, so the home and back types replace a left item set there;
  // another type keeps it.
  if (navibarLeftItemType_ == kLeftItemHome) {
    tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::homeTabrinBarItem<TabrinBarActionNavItem>());
  } else if (navibarLeftItemType_ == kLeftItemBack) {
    tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  }
  // Title, selection and left item are settled above because this call hands them to the bar.
  tabrinNavigationBar_->configWithNavigationItem(*tabrinNavigationItem());
  joinStatusBarBandToBar();
}

void TabrinContainerController::joinStatusBarBandToBar() {
  // The bar hangs a few points below the status bar; the page's light ground showing across
  // that gap read as a pale seam between two dark pieces, so the band reaches down to the bar.
  // A bar further down (a picture shown above it) keeps the band at the status bar's height.
  ui::View* band = statusBarBand();
  // A pinned bar is a child of the root view, not of the scroll container, and ends here.
  if (!band || !tabrinNavigationBar_ || tabrinNavigationBar_->superview() != mainScrollView()) return;
  const double barTop = mainScrollView()->frame().minY() + tabrinNavigationBar_->frame().minY();
  const double statusBottom = band->frame().maxY();
  // With the container at y 20 and the bar 5 points below its top, barTop is 25 against a band
  // ending at 20, a gap of 5. A bar that touches or overlaps the band needs no change.
  if (barTop <= statusBottom || barTop - statusBottom > kLargestBarGap) return;
  gfx::Rect frame = band->frame();
  frame.size.height = barTop;
  band->setFrame(frame);
}

void TabrinContainerController::setUpTabrinContainer() { setUpContainerWithBarTopMargin(5); }

void TabrinContainerController::setUpContainerWithBarTopMargin(double topMargin) {
  setUpTabrinNavigationBarWithTopMargin(topMargin);
  tabrinNavigationBar_->setUpDownLink();
  contentView_ = TabrinContentView::create();
  mainScrollView()->setUpContentView(contentView_);
  contentView_->setShowUpLink(true);
}

void TabrinContainerController::setUpTabrinNavigationBarWithTopMargin(double topMargin) {
  // A second call keeps the first bar and its margin, so the stack never gets two.
  if (tabrinNavigationBar_) return;
  tabrinNavigationBar_ = TabrinNavigationBar::create();
  mainScrollView()->addSubView(tabrinNavigationBar_, gfx::EdgeInsets(topMargin, 3, 0, 1.5), kBarHeight);
}

void TabrinContainerController::pinTabrinNavigationBar(const std::shared_ptr<gfx::Image>& backdrop,
                                                       double backdropTop) {
  if (!tabrinNavigationBar_ || pinnedBarBand_) return;
  ui::View& root = *view();
  const double w = root.bounds().width();
  // The side insets 3 and 1.5 used in the stack make up the 4.5 taken off here: a root 320 wide
  // gives a bar 315.5 wide.
  const gfx::Rect place(3, pinned_bar::kBarTop, w - 4.5, kBarHeight);
  pinnedBarBand_ = pinned_bar::makeBand(w, place.maxY(), backdrop, true, backdropTop, root.backgroundColor());
  // The band goes in before the bar, since later siblings are drawn in front.
  root.addSubview(pinnedBarBand_);
  // The new frame is in root coordinates, so the bar first leaves the scroll stack; from then on
  // it no longer moves with the content.
  tabrinNavigationBar_->removeFromSuperview();
  tabrinNavigationBar_->setFrame(place);
  root.addSubview(tabrinNavigationBar_);
}

void TabrinContainerController::hangLinkersFromPinnedBar(TabrinContentView& panel) {
  if (!pinnedBarBand_) return;
  hangLinkersFromBar(panel);
}

// Shows the panel's upper linkers as image views of the root, in front of the bar. It measures
// where the panel's own pair lies, stops if that does not reach the bar, and otherwise hides the
// pair. Later calls reuse the same two image views and only move them.
void TabrinContainerController::hangLinkersFromBar(TabrinContentView& panel) {
  if (!tabrinNavigationBar_) return;
  ui::View& root = *view();
  if (!panel.showUpLink()) panel.setShowUpLink(true);  // the linkers' size comes with them
  std::vector<gfx::Rect> frames;
  for (const bool left : {true, false}) {
    // Where the panel's linker lies with every list it scrolls in at rest.
    gfx::Rect frame = panel.convertRectToView(panel.linkerFrame(true, left), &root);
    // Converting to root coordinates takes off the offset of each list on the way up, and this
    // adds it back: in a list scrolled by 40, a linker resting at y 60 converts to 20, and 20 + 40
    // is 60 again.
    for (const ui::View* up = panel.superview(); up && up != &root; up = up->superview()) {
      if (const auto* list = dynamic_cast<const ui::ScrollView*>(up))
        frame = frame.offsetBy(list->contentOffset().x, list->contentOffset().y);
    }
    frames.push_back(frame);
  }
  // A panel further down (under a menu) keeps its own linkers: the bar does not cover them.
  // A pinned bar is one of the root's own views; another lies in the page's stack.
  const gfx::Rect bar = pinnedBarBand_ ? tabrinNavigationBar_->frame()
                                       : tabrinNavigationBar_->convertRectToView(tabrinNavigationBar_->bounds(), &root);
  // The left linker decides for both. On this return the panel keeps its own pair, switched on
  // above if it was off.
  if (!frames.front().intersects(bar)) return;
  if (barLinkers_.empty()) {
    for (std::size_t i = 0; i < frames.size(); ++i)
      barLinkers_.push_back(ui::ImageView::create(TabrinContentView::linkerImage()));
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    barLinkers_[i]->setFrame(frames[i]);
    root.addSubview(barLinkers_[i]);  // in front of the bar
  }
  panel.setShowUpLink(false);
}

void TabrinContainerController::setUpContentViewWithHeight(double height) {
  contentView_ = TabrinContentView::create();
  mainScrollView()->addSubView(contentView_, gfx::EdgeInsets(0, 5, 5, 5), height);
  contentView_->setShowUpLink(true);
}

ui::View* TabrinContainerController::switchParentView() { return contentView_.get(); }

// The rectangle must be in the coordinates of switchParentView(), as a child's view takes its
// origin from it. It is empty while there is no panel.
gfx::Rect TabrinContainerController::switchViewArea() {
  return contentView_ ? contentView_->contentArea() : gfx::Rect();
}

bool TabrinContainerController::handleTabrinBarActionNormalItem(TabrinBarActionItem&) {
  return false;
}

void TabrinContainerController::presentChildViewController(
    const std::shared_ptr<ui::ViewController>& child) {
  if (child == switchingController_) return;
  // The newest request wins: if B and then C are asked for while A fades in, C is left waiting and
  // B is never shown.
  waitingController_ = child;
  switchViewController();
}

void TabrinContainerController::addChildViewController(
    const std::shared_ptr<ui::ViewController>& child) {
  TabrinBoardController::addChildViewController(child);
  // The child is told only once this controller really is its parent.
  if (child && child->parentViewController().get() == this) child->didMoveToParentViewController(this);
}

void TabrinContainerController::switchViewController() {
  // The running switch looks at waitingController_ itself when it ends, so nothing is lost by
  // returning.
  if (switchingController_) return;
  // Asking for the child already on screen ends here without an animation.
  if (!waitingController_ || waitingController_ == curViewController_) {
    waitingController_.reset();
    return;
  }
  switchingController_ = std::move(waitingController_);
  waitingController_.reset();
  auto incoming = switchingController_;
  if (!incoming->parentViewController()) addChildViewController(incoming);

  ui::View* parent = switchParentView();
  const gfx::Rect area = switchViewArea();
  const auto& view = incoming->view();
  // Runs once per child view; the flag stops a child from being built again when the user returns
  // to it. Only the origin is set, after the child has built itself, so the view keeps its own
  // size.
  if (!view->isLoadedForChildController()) {
    if (auto* child = dynamic_cast<TabrinChildViewProtocol*>(incoming.get())) {
      child->viewDidLoadWithMaxSize(area.size);
    }
    gfx::Rect frame = view->frame();
    frame.origin = area.origin;
    view->setFrame(frame);
    view->setLoadedForChildController(true);
  }

  // The first child has nothing to fade from: it is added directly and becomes current at once,
  // without a call to didSwitchChildViewController().
  if (!curViewController_) {
    if (parent) parent->addSubview(view);
    curViewController_ = std::move(switchingController_);
    switchingController_.reset();
    return;
  }

  auto outgoing = curViewController_;
  // The isViewLoaded() test avoids loading a view just to hide it.
  if (outgoing->isViewLoaded()) outgoing->view()->setHidden(true);
  // This view may have been hidden when its child was switched away earlier.
  view->setHidden(false);
  ui::AnimationOptions options;
  options.transition = ui::AnimationTransition::CrossDissolve;
  // The fade can outlast the screen, so its completion holds only a weak pointer.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  transitionFromViewController(outgoing, incoming, kSwitchDuration, options, {}, [weakSelf](bool) {
    auto self = std::static_pointer_cast<TabrinContainerController>(weakSelf.lock());
    if (!self) return;
    self->curViewController_ = std::move(self->switchingController_);
    self->switchingController_.reset();
    // A child requested during the fade starts from the main loop, after this completion has
    // returned, not nested inside it. didSwitchChildViewController() is then left to the last
    // switch: going from A to B with C waiting, it is called once C is in place.
    if (self->waitingController_ && self->waitingController_ != self->curViewController_) {
      base::MainLoop::current().performAfterDelay(weakSelf, 0, [weakSelf] {
        auto me = std::static_pointer_cast<TabrinContainerController>(weakSelf.lock());
        if (me) me->switchViewController();
      });
      return;
    }
    self->waitingController_.reset();
    self->didSwitchChildViewController();
  });
}

// The result tells whether the item was handled. Back and home count as handled even without a
// navigation controller, while the types that need a target class fall to the default and return
// false.
bool TabrinContainerController::handleTabrinBarActionItem(TabrinBarActionItem& item) {
  switch (item.tabrinBarActionType()) {
    case TabrinBarActionItem::kActionNormal:
      return handleTabrinBarActionNormalItem(item);
    case TabrinBarActionItem::kActionBack:
      if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
      return true;
    case TabrinBarActionItem::kActionHome:
      if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
      return true;
    default:
      return false;
  }
}

bool TabrinContainerController::handleTabrinTabrinBarActionNavItem(TabrinBarActionNavItem& item) {
  const base::Class* cls = item.targetClazz();
  // An item without a class, or with one that is not a screen, is reported as not handled.
  if (!cls || !cls->isSubclassOfClass(ui::ViewController::staticClass())) return false;
  auto nav = navigationController();
  if (item.tabrinBarActionType() == TabrinBarActionItem::kActionPopToClass) {
    if (!nav) return true;
    const auto stack = nav->viewControllers();
    // The search runs from the top of the stack, so the nearest match wins: with Home, List,
    // Detail, List, Edit, popping to List lands on the second one.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      if ((*it)->isKindOfClass(cls)) {
        nav->popToViewController(*it, true);
        return true;
      }
    }
    // No screen of that class is on the stack, so the item acts as a plain back step.
    nav->popViewControllerAnimated(true);
    return true;
  }
  auto screen = std::dynamic_pointer_cast<ui::ViewController>(cls->createInstance());
  if (!screen) return false;
  if (item.tabrinBarActionType() == TabrinBarActionItem::kActionPush) {
    if (nav) nav->pushViewController(screen, true);
  } else if (item.tabrinBarActionType() == TabrinBarActionItem::kActionPresent) {
    presentViewController(screen, true, {});
  }
  return true;
}

bool TabrinContainerController::handleTabrinBarNavChildItem(TabrinBarNavChildItem& item) {
  presentChildViewController(item.childController());
  return true;
}

// Without a panel the returned view has an empty frame and no parent.
std::shared_ptr<ui::View> TabrinContainerController::addClearContentArea() {
  auto area = ui::View::create(contentView_ ? contentView_->contentArea() : gfx::Rect());
  area->setBackgroundColor(gfx::Color::clear());
  area->setClipsToBounds(false);
  area->setUserInteractionEnabled(true);
  if (contentView_) contentView_->addSubview(area);
  return area;
}

std::shared_ptr<ui::Label> TabrinContainerController::addBarTitle(const std::string& title) {
  auto label = ui::Label::create(gfx::Rect(65, 5, 200, 40));
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setTextColor(gfx::Color::white());
  label->setFont(gfx::Font::boldSystemFont(18));
  label->setBackgroundColor(gfx::Color::clear());
  label->setText(title);
  // The bar must exist by now for the title to show; otherwise the label is returned without a
  // parent.
  if (tabrinNavigationBar_) tabrinNavigationBar_->addSubview(label);
  return label;
}
