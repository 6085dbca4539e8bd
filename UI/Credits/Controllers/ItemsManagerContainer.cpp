/*
 * Builds the item manager inside the container frame and keeps a weak link to it, so that a change
 * of kind can be passed on while that screen exists.
 */
#include "UI/Credits/Controllers/ItemsManagerContainer.h"

#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Credits/Controllers/ItemsManagerController.h"

BASE_REGISTER_CLASS(ItemsManagerContainer, TabrinContainerController)

ItemsManagerContainer::ItemsManagerContainer() = default;
ItemsManagerContainer::~ItemsManagerContainer() = default;

void ItemsManagerContainer::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  auto child = base::make<ItemsManagerController>();
  // Given before the child loads, because its first updateData() picks the tab from it.
  child->setMtype(mtype_);
  child_ = child;
  item->setRightBarItems({TabrinBarNavChildItem::tabrinBarItemWithChildController(child)});
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  contentView()->setOpenTop(true);
}

void ItemsManagerContainer::setMtype(int mtype) {
  mtype_ = mtype;
  auto child = child_.lock();
  // No child yet, or one already gone: storing the kind is enough, as setUpTabrinContainer() hands
  // it to the child it makes.
  if (!child) return;
  child->setMtype(mtype);
  // A list already shown switches to the kind's tab; one not loaded yet opens on it.
  if (child->isViewLoaded()) child->updateData();
}
