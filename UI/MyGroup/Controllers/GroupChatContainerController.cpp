/*
 * Hosts one group's chat as the single tab of a container. The group arrives through the factory
 * or the argument dictionary and has to be set before setUpTabrinContainer runs, because the chat
 * is built there from its groupId.
 */
#include "UI/MyGroup/Controllers/GroupChatContainerController.h"

#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/MyGroup/Controllers/GroupChatViewController.h"

BASE_REGISTER_CLASS(GroupChatContainerController, TabrinContainerController)

GroupChatContainerController::GroupChatContainerController() = default;
GroupChatContainerController::~GroupChatContainerController() = default;

std::shared_ptr<GroupChatContainerController> GroupChatContainerController::initWithGroupData(
    std::shared_ptr<DMGroup> group) {
  auto screen = base::make<GroupChatContainerController>();
  screen->dmGroup_ = std::move(group);
  return screen;
}

void GroupChatContainerController::initWithJS(const base::Value& argument) {
  // An argument that is not a dictionary leaves dmGroup_ as it was. A dictionary with a group
  // under neither key sets it to null.
  if (!argument.isDictionary()) return;
  auto group = argument["group"].objectAs<DMGroup>();
  if (!group) group = argument["groupData"].objectAs<DMGroup>();
  dmGroup_ = group;
}

void GroupChatContainerController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The back item is already in place here, so a screen without a group still has its bar button,
  // while chat_ stays null and no tab is added.
  if (!dmGroup_) {
    TLOG_WARN("<WARN>(%d): a group chat opened without its group", __LINE__);
    return;
  }
  chat_ = GroupChatViewController::initWithGroupId(dmGroup_->groupId);
  auto tab = TabrinBarNavChildItem::tabrinBarItemWithChildController(chat_);
  tab->setItemTitle(kTitle);
  item->setRightBarItems({tab});
}
