/*
 * Builds one invitation controller, starts its requests at once and shows it as the single right
 * bar item, beside a back item on the left. controller_ and the bar item share the same instance,
 * so the accessor returns the very controller on screen.
 */
#include "UI/Invite/Controllers/InviteFriendContainer.h"

#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Invite/Controllers/InviteFriendControllerNew.h"

BASE_REGISTER_CLASS(InviteFriendContainer, TabrinContainerController)

InviteFriendContainer::InviteFriendContainer() = default;
InviteFriendContainer::~InviteFriendContainer() = default;

void InviteFriendContainer::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  controller_ = base::make<InviteFriendControllerNew>();
  controller_->getData();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setRightBarItems({TabrinBarNavChildItem::tabrinBarItemWithChildController(controller_)});
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}
