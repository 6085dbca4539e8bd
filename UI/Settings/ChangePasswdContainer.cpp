/*
 * Supplies just the frame of the password screen, its title and back item; the form itself is a
 * separate child controller.
 */
#include "UI/Settings/ChangePasswdContainer.h"

#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Settings/ChangePasswordViewController.h"

BASE_REGISTER_CLASS(ChangePasswdContainer, TabrinContainerController)

ChangePasswdContainer::ChangePasswdContainer() = default;
ChangePasswdContainer::~ChangePasswdContainer() = default;

void ChangePasswdContainer::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("修改密码");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The child enters as the only right bar item, wrapped so that the navigation item can hold a
  // whole controller.
  item->setRightBarItems(
      {TabrinBarNavChildItem::tabrinBarItemWithChildController(base::make<ChangePasswordViewController>())});
}
