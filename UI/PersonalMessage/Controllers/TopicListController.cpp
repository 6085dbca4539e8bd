#include "UI/PersonalMessage/Controllers/TopicListController.h"

#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Main/Controller/HomeTopicController.h"

BASE_REGISTER_CLASS(TopicListController, TabrinContainerController)

TopicListController::TopicListController() = default;
TopicListController::~TopicListController() = default;

void TopicListController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(kTitle);
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void TopicListController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  homeTopicController_ = base::make<HomeTopicController>();
  // The page fills the panel; the switch then only moves it to the panel's origin.
  const gfx::Rect area = switchViewArea();
  homeTopicController_->viewDidLoadWithMaxSize(area.width(), area.height());
  presentChildViewController(homeTopicController_);
}
