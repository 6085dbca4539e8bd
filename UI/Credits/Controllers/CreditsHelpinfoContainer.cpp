/*
 * Sets up a titled screen whose single right-hand item carries the rules page as its child
 * controller, and whose left item goes back. The base set-up runs first, and the title and items
 * are then put on its navigation item.
 */
#include "UI/Credits/Controllers/CreditsHelpinfoContainer.h"

#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Credits/Controllers/CreditsHelpInfoController.h"

BASE_REGISTER_CLASS(CreditsHelpinfoContainer, TabrinContainerController)

CreditsHelpinfoContainer::CreditsHelpinfoContainer() = default;
CreditsHelpinfoContainer::~CreditsHelpinfoContainer() = default;

void CreditsHelpinfoContainer::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setRightBarItems(
      {TabrinBarNavChildItem::tabrinBarItemWithChildController(base::make<CreditsHelpInfoController>())});
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}
