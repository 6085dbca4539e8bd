/*
 * Fills the navigation item of a container screen with a title, a back button on the left and one
 * child, a newly made settings controller wrapped in the right bar item. The base class's set-up
 * runs first and this one adds to it.
 */
#include "UI/Settings/SettingContainer.h"

#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Settings/SettingViewController.h"

BASE_REGISTER_CLASS(SettingContainer, TabrinContainerController)

SettingContainer::SettingContainer() = default;
SettingContainer::~SettingContainer() = default;

void SettingContainer::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("软件设置");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The child's bar item has no picture: the bar shows nothing for it.
  item->setRightBarItems(
      {TabrinBarNavChildItem::tabrinBarItemWithChildController(base::make<SettingViewController>())});
}
