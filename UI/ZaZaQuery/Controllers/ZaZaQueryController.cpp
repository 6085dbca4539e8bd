/*
 * Runs a screen with two tabs over one container view. viewDidLoad() lays out the tabs and the
 * container and shows the quick list; actionSwitchChild() then swaps the child by the tapped tab's
 * tag. The second tab shows a date form, which reports back through searchStart(), and that
 * replaces the form with the range list. Subclasses supply the two lists, and each child is made
 * on first use and kept.
 */
#include "UI/ZaZaQuery/Controllers/ZaZaQueryController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/View.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/ZaZaQuery/Controllers/ZaZaRecordListController.h"
#include "UI/ZaZaQuery/Controllers/ZaZaTimeQureyController.h"
#include "UI/ZaZaQuery/Views/ZaZaSwithBtn.h"

BASE_REGISTER_ABSTRACT_CLASS(ZaZaQueryController, TabrinContainerController)

ZaZaQueryController::ZaZaQueryController() = default;
ZaZaQueryController::~ZaZaQueryController() = default;

void ZaZaQueryController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle("查询");
}

// Also installs the back item on the left, so calling it does more than change the text.
void ZaZaQueryController::setTitle(const std::string& title) {
  auto item = tabrinNavigationItem();
  item->setTitle(title);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

std::shared_ptr<ZaZaSwithBtn> ZaZaQueryController::makeTab(const gfx::Rect& frame, int tag, const char* title) {
  auto tab = ZaZaSwithBtn::create(frame);
  tab->setTag(tag);
  tab->setTitle(title, ui::kControlStateNormal);
  // The tab belongs to this screen's view tree, so a strong pointer in its handler would form a
  // cycle and keep the controller alive.
  const std::weak_ptr<ZaZaQueryController> weak = std::static_pointer_cast<ZaZaQueryController>(shared_from_this());
  tab->addTarget(weak, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->actionSwitchChild(sender);
  }, ui::kControlEventTouchUpInside);
  contentView()->addSubview(tab);
  return tab;
}

void ZaZaQueryController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const gfx::Rect area = contentView()->contentArea();
  const double half = contentView()->bounds().width() / 2;
  fastBtn_ = makeTab(gfx::Rect(2, 6, half, kTabHeight), kFastTag, "快速查询");
  // The tabs overlap by 4: in a width of 320 the first spans 2 to 162 and the second 158 to 318.
  timeBtn_ = makeTab(gfx::Rect(fastBtn_->frame().maxX() - 4, 6, half, kTabHeight), kTimeTag, "定点查询");
  fastBtn_->showSelectedImag(true);
  timeBtn_->showSelectedImag(false);
  // The container takes what is left under the tabs; max() prevents a negative height when the
  // area is lower than the tab strip. It has to exist before the first child is presented below.
  switchParent_ = ui::View::create(
      gfx::Rect(area.minX(), area.minY() + kTabsHeight, area.width(), std::max(0.0, area.height() - kTabsHeight)));
  switchParent_->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(switchParent_);
  presentChildViewController(quickList());
}

ui::View* ZaZaQueryController::switchParentView() { return switchParent_.get(); }

// Bounds, not frame, because children are placed in the container's own coordinates; empty before
// the container exists.
gfx::Rect ZaZaQueryController::switchViewArea() { return switchParent_ ? switchParent_->bounds() : gfx::Rect(); }

// Returning to the tab shows the same list object again, with whatever it already holds.
const std::shared_ptr<ZaZaRecordListController>& ZaZaQueryController::quickList() {
  if (!quickList_) quickList_ = makeQuickList();
  return quickList_;
}

const std::shared_ptr<ZaZaRecordListController>& ZaZaQueryController::rangeList() {
  if (!rangeList_) rangeList_ = makeRangeList();
  return rangeList_;
}

// Both marks are cleared first so that at most one tab ends up selected. A sender with another tag
// leaves both unmarked and the child unchanged.
void ZaZaQueryController::actionSwitchChild(ui::Control& sender) {
  fastBtn_->showSelectedImag(false);
  timeBtn_->showSelectedImag(false);
  if (sender.tag() == kFastTag) {
    fastBtn_->showSelectedImag(true);
    presentChildViewController(quickList());
  } else if (sender.tag() == kTimeTag) {
    timeBtn_->showSelectedImag(true);
    if (!timeController_) {
      timeController_ = base::make<ZaZaTimeQureyController>();
      // The form gets only a weak pointer to this controller, which owns it, so the two don't keep
      // each other alive.
      timeController_->setDelegate(
          std::weak_ptr<ZaZaTimeQureyDelegate>(std::static_pointer_cast<ZaZaQueryController>(shared_from_this())));
    }
    presentChildViewController(timeController_);
  }
}

// Each search reuses the one range list with new dates. The tab marks aren't touched, so "定点查询"
// stays selected, and tapping it again brings back the same form.
void ZaZaQueryController::searchStart(const std::string& start, const std::string& end) {
  const auto& list = rangeList();
  presentChildViewController(list);
  list->searchStart(start, end);
}
