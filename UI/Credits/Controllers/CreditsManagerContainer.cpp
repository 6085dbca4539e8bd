/*
 * Builds the frame around the credits home: the child screen and a help item on the right, a back
 * item on the left. The help item has no handler of its own here; its touch comes back through
 * handleTabrinBarActionNormalItem(), which pushes the rules screen.
 */
#include "UI/Credits/Controllers/CreditsManagerContainer.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/NavigationController.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Credits/Controllers/CreditsHelpinfoContainer.h"
#include "UI/Credits/Controllers/CreditsManagerController.h"

BASE_REGISTER_CLASS(CreditsManagerContainer, TabrinContainerController)

CreditsManagerContainer::CreditsManagerContainer() = default;
CreditsManagerContainer::~CreditsManagerContainer() = default;

void CreditsManagerContainer::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  auto child = TabrinBarNavChildItem::tabrinBarItemWithChildController(base::make<CreditsManagerController>());
  auto help = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(TabrinBarItem::kStyleAction);
  help->setImage(gfx::Image::named("credits_help"));
  item->setTitle(kTitle);
  item->setRightBarItems({child, help});
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  contentView()->setOpenTop(true);
}

// The item is not examined, so a second plain action item added to the bar would open the rules
// too. The answer is true even when there is no navigation controller to push on.
bool CreditsManagerContainer::handleTabrinBarActionNormalItem(TabrinBarActionItem&) {
  if (auto nav = navigationController()) nav->pushViewController(base::make<CreditsHelpinfoContainer>(), true);
  return true;
}
