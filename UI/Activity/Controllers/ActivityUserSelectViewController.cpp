#include "UI/Activity/Controllers/ActivityUserSelectViewController.h"

#include "TabrinData/DataModel/DMActivity.h"
#include "UI/Activity/Models/ActivityUser.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

BASE_REGISTER_CLASS(ActivityUserSelectViewController, TabrinContainerController)

ActivityUserSelectViewController::ActivityUserSelectViewController() = default;
ActivityUserSelectViewController::~ActivityUserSelectViewController() = default;

void ActivityUserSelectViewController::initWithActivity(std::shared_ptr<DMActivity> activity) {
  initWithActivity(std::move(activity), 0, true);
}

void ActivityUserSelectViewController::initWithActivity(std::shared_ptr<DMActivity> activity, int userType,
                                                        bool selectMode) {
  activity_ = std::move(activity);
  userType_ = userType;
  selectMode_ = selectMode;
}

void ActivityUserSelectViewController::initWithJS(const base::Value& argument) {
  auto activity = argument["activity"].objectAs<DMActivity>();
  if (!activity) return;
  const base::Value type = argument["userType"];
  const base::Value select = argument["selectMode"];
  initWithActivity(activity, type.isNumber() ? type.intValue() : 0,
                   select.isBool() && select.boolValue());
}

void ActivityUserSelectViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("报名列表");
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}
