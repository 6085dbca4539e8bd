#include "UI/Activity/Controllers/MajorActivityStationController.h"

#include "TabrinData/DataModel/DMActivity.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

BASE_REGISTER_CLASS(MajorActivityStationController, TabrinContainerController)

MajorActivityStationController::MajorActivityStationController() = default;
MajorActivityStationController::~MajorActivityStationController() = default;

void MajorActivityStationController::initWithMajorActivityInfo(std::shared_ptr<DMActivity> activity) {
  stationArr_.clear();
  activityInfo_ = std::move(activity);
}

void MajorActivityStationController::initWithJS(const base::Value& argument) {
  if (auto activity = argument["activity"].objectAs<DMActivity>()) initWithMajorActivityInfo(activity);
}

void MajorActivityStationController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}
