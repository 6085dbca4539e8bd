/*
 * Hosts the messages, friends and space screens as tabs of one container. didInit subscribes to
 * changes of the home components' data, and each relevant change recomputes the mark on the
 * conversations tab, as viewDidLoad does once for the start. The container also claims the status
 * bar's page alert when its view loads and gives it back when it leaves its parent; ownsPageAlert_
 * ties the two together. A tab can be chosen before or after the tab boxes exist, through the
 * default index or the radio group.
 */
#include "UI/PersonalMessage/Controllers/PMContainerController.h"

#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Common/Views/TabrinRadioGroup.h"
#include "UI/PersonalMessage/Controllers/FriendListViewControllerNew.h"
#include "UI/PersonalMessage/Controllers/PMListViewController.h"
#include "UI/Space/Controllers/SpaceViewController.h"

BASE_REGISTER_CLASS(PMContainerController, TabrinContainerController)

namespace {

constexpr const char* kComponentDataChanged = "TabrinEvent_AppComponentDataChanged";
constexpr const char* kComponentTypeKey = "TabrinEventKey_AppComponentType";
// The home components whose data the conversations tab's mark follows.
constexpr int kMessagesComponent = 2;
constexpr int kMySpaceComponent = 5;
constexpr int kGroupsComponent = 7;

std::shared_ptr<TabrinBarNavChildItem> hubTab(const std::string& title, std::shared_ptr<ui::ViewController> child) {
  auto item = TabrinBarNavChildItem::tabrinBarItemWithChildController(std::move(child));
  item->setItemTitle(title);
  return item;
}

}  // namespace

PMContainerController::PMContainerController() = default;

PMContainerController::~PMContainerController() = default;

void PMContainerController::didInit() {
  TabrinContainerController::didInit();
  // The handler holds the controller weakly, so the subscription does not keep it alive, and a
  // notification arriving after its end does nothing.
  std::weak_ptr<PMContainerController> weak = base::cast<PMContainerController>(shared_from_this());
  componentObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, kComponentDataChanged, nullptr, [weak](const base::Notification& notification) {
        if (auto self = weak.lock()) self->appComponentDataChanged(notification);
      });
}

void PMContainerController::initWithJS(const base::Value& argument) {
  // The home names the tab when a status-bar notice opens the hub.
  if (argument.isDictionary() && argument["defaultBarItemIndex"].isPresent()) {
    const int index = argument["defaultBarItemIndex"].intValue();
    // An index outside 0 to kSpaceTab is ignored and the default stays. The test for negative
    // values has to come before the cast, which would turn -1 into 4294967295.
    if (index >= 0 && index <= static_cast<int>(kSpaceTab)) setDefaultBarItemIndex(static_cast<std::uint32_t>(index));
  }
}

void PMContainerController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto navigation = tabrinNavigationItem();
  navigation->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  auto space = base::make<SpaceViewController>(DMStudent::currentStudent());
  // The order has to agree with kConversationsTab, kFriendsTab and kSpaceTab, because marking and
  // selecting address the tabs by index.
  navigation->setRightBarItems({hubTab("消 息", base::make<PMListViewController>()),
                                hubTab("好 友", base::make<FriendListViewControllerNew>()),
                                hubTab("空 间", space)});
}

void PMContainerController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  if (auto bar = StatusBarHandle::sharedInstance()) {
    auto alert = base::make<DMAlert>();
    alert->type = DMAlert::kFriendRequest;
    bar->setCurrentPageAlert(alert);
    // Set just when a status bar took the alert, so that leavePageAlert does not clear one this
    // page did not set.
    ownsPageAlert_ = true;
  }
  // Notifications report later changes; the data already there has to be read once here.
  markConversationsTab();
}

void PMContainerController::didMoveToParentViewController(ui::ViewController* parent) {
  TabrinContainerController::didMoveToParentViewController(parent);
  // Off the stack the hub gives the strip's page notice back, however long it is kept. (Not at
  // destruction: the app's last screens go after the strip.)
  if (!parent) leavePageAlert();
}

void PMContainerController::leavePageAlert() {
  // Makes the release happen once per claim. A repeated call returns here and cannot wipe an alert
  // that another page has set in the meantime.
  if (!ownsPageAlert_) return;
  ownsPageAlert_ = false;
  if (auto bar = StatusBarHandle::sharedInstance()) bar->setCurrentPageAlert(nullptr);
}

bool PMContainerController::compatibleWithClass(const base::Class* cls) const {
  // Accepts this object's own class and classes derived from it; a base class such as
  // TabrinContainerController or a null class is refused.
  return cls && (getClass() == cls || cls->isSubclassOfClass(getClass()));
}

bool PMContainerController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgOpenFriendRequestAnswers:
      // Handled here in full: the result and the argument play no part, and returning true keeps
      // the message from the base class, which decides about the other types.
      selectTab(kFriendsTab);
      return true;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

void PMContainerController::appComponentDataChanged(const base::Notification& notification) {
  const int type = notification.userInfo[kComponentTypeKey].intValue();
  // Changes of other components cannot alter the mark, so they cause no work.
  if (type == kMessagesComponent || type == kMySpaceComponent || type == kGroupsComponent) markConversationsTab();
}

bool PMContainerController::shouldDisplayNewPMTip() {
  // One component is enough: values of 0, 0 and 3 show the mark, three zeros remove it. The first
  // is compared as an integer, the other two as doubles, where 0.5 already counts.
  return CampusSingleton::appComponentDataForType(kMessagesComponent).intValue() >= 1 ||
         CampusSingleton::appComponentDataForType(kMySpaceComponent).doubleValue() > 0 ||
         CampusSingleton::appComponentDataForType(kGroupsComponent).doubleValue() > 0;
}

void PMContainerController::markConversationsTab() {
  // The same call sets and clears the mark. Without a navigation bar nothing is stored, as the
  // state can be computed again from the component data.
  if (auto bar = tabrinNavigationBar()) bar->setItemMark(shouldDisplayNewPMTip(), kConversationsTab);
}

// Selects at once when the bar has its tab boxes, and otherwise records the index as the default
// tab.
void PMContainerController::selectTab(std::uint32_t index) {
  auto bar = tabrinNavigationBar();
  if (bar && bar->childGroup().radioArray().size() >= 2) {
    // The boxes joined the group right to left; each carries its item's index in its tag.
    auto* box = dynamic_cast<TabrinRadioBox*>(bar->viewWithTag(TabrinNavigationBar::kItemTagBase + static_cast<int>(index)));
    // The lookup goes by tag alone, so the group is compared as well: a box with the same tag from
    // another group must not be selected here.
    if (box && box->radioGroup() == &bar->childGroup()) bar->childGroup().selectRadio(box);
    // Also reached when no box fits; the current tab and the default index then stay as they are.
    return;
  }
  // With fewer than two boxes there is no tab to switch between yet, so the choice is kept as the
  // starting tab.
  setDefaultBarItemIndex(index);
}
