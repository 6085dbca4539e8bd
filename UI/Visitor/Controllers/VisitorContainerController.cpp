/*
 * Sets up a container screen with two list tabs and a back button. The opener's values must
 * arrive, through initWithJS or the setter, before setUpTabrinContainer runs, because the count is
 * handed to the visitor list there.
 */
#include "UI/Visitor/Controllers/VisitorContainerController.h"

#include "Platform/Graphics/Image.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Visitor/Controllers/VisitorListController.h"

BASE_REGISTER_CLASS(VisitorContainerController, TabrinContainerController)

namespace {

std::shared_ptr<TabrinBarNavChildItem> visitorTab(const char* title, std::shared_ptr<VisitorListController> list) {
  auto item = TabrinBarNavChildItem::tabrinBarItemWithChildController(std::move(list));
  item->setItemTitle(title);
  item->setHighlightedImage(gfx::Image::named("navibar_item_bg_touch"));
  return item;
}

}  // namespace

VisitorContainerController::VisitorContainerController() = default;
VisitorContainerController::~VisitorContainerController() = default;

// A key that is absent leaves the present value alone, so a count set earlier through the setter
// survives.
void VisitorContainerController::initWithJS(const base::Value& argument) {
  if (argument["visitorCount"].isPresent()) visitorCount_ = argument["visitorCount"].intValue();
  if (argument["defaultBarItemIndex"].isPresent()) {
    const int index = argument["defaultBarItemIndex"].intValue();
    // A negative index is ignored, since the cast would turn -1 into 4294967295.
    if (index >= 0) setDefaultBarItemIndex(static_cast<std::uint32_t>(index));
  }
}

void VisitorContainerController::setUpTabrinContainer() {
  // The base class does its own set-up before the navigation item is filled in.
  TabrinContainerController::setUpTabrinContainer();
  visitorList_ = VisitorListController::initWithVisitType(VisitorListController::kVisitors);
  praiserList_ = VisitorListController::initWithVisitType(VisitorListController::kPraisers);
  // The count is passed on once. A later setVisitorCount on this controller changes its own field
  // and not the list.
  visitorList_->setVisitorCount(visitorCount_);
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setRightBarItems({visitorTab("访客", visitorList_), visitorTab("赞过", praiserList_)});
}
