/*
 * Fills the navigation item with the title, the title manager as its one right-hand child and a
 * back item on the left, once the base class has done its own setup. The child is made here, so
 * its list request goes out as the container is set up.
 */
#include "UI/Credits/Controllers/TitlesManagerContainer.h"

#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Credits/Controllers/TitlesManagerController.h"

BASE_REGISTER_CLASS(TitlesManagerContainer, TabrinContainerController)

TitlesManagerContainer::TitlesManagerContainer() = default;
TitlesManagerContainer::~TitlesManagerContainer() = default;

void TitlesManagerContainer::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setRightBarItems(
      {TabrinBarNavChildItem::tabrinBarItemWithChildController(base::make<TitlesManagerController>())});
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  contentView()->setOpenTop(true);
}
