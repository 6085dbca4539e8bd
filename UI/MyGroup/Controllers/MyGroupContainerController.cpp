/*
 * Builds the bar of the organisations screen and guards the way to the editor for a new one. The
 * create action does not open the editor itself: createNewGroup sends a quota request and sets
 * awaitingQuota_, and handleMessage takes the answer, clears the flag and either calls
 * createNewLeague or shows a toast.
 */
#include "UI/MyGroup/Controllers/MyGroupContainerController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Controllers/SearchGroupLeagueController.h"
#include "UI/MyGroup/Controllers/AllGroupsViewController.h"
#include "UI/MyGroup/Controllers/MyGroupController.h"

BASE_REGISTER_CLASS(MyGroupContainerController, TabrinContainerController)

namespace {

std::shared_ptr<TabrinBarItem> organisationsTab(const std::string& title, std::shared_ptr<ui::ViewController> child) {
  auto item = TabrinBarNavChildItem::tabrinBarItemWithChildController(std::move(child));
  item->setItemTitle(title);
  return item;
}

}  // namespace

MyGroupContainerController::MyGroupContainerController() = default;
MyGroupContainerController::~MyGroupContainerController() = default;

void MyGroupContainerController::initWithJS(const base::Value& argument) {
  // An absent index keeps the container's default. A negative one is ignored, since the unsigned
  // cast would turn -1 into 4294967295.
  if (!argument.isDictionary() || !argument["defaultBarItemIndex"].isPresent()) return;
  const int index = argument["defaultBarItemIndex"].intValue();
  if (index >= 0) setDefaultBarItemIndex(static_cast<std::uint32_t>(index));
}

void MyGroupContainerController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto navigation = tabrinNavigationItem();
  navigation->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The order matters to callers, who pick a tab by its position: 0 is this list, 1 the user's own
  // (kMineTab), 2 the create action and 3 the search. A change here needs kMineTab changed with
  // it.
  TabrinNavigationItem::Items items{organisationsTab("全部", base::make<AllGroupsViewController>())};
  if (!CampusSingleton::sharedInstance()->isGuestUser()) {
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    auto create = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
      if (auto self = std::static_pointer_cast<MyGroupContainerController>(weakSelf.lock())) self->createNewGroup();
    });
    create->setItemTitle("创建");
    items.push_back(organisationsTab("我的", base::make<MyGroupController>()));
    items.push_back(create);
    items.push_back(organisationsTab("搜索", base::make<SearchGroupLeagueController>()));
  }
  navigation->setRightBarItems(std::move(items));
}

void MyGroupContainerController::createNewGroup() {
  if (CampusSingleton::bindMobileIfNeeded()) return;
  // The flag goes up before the request is sent, so that even an immediate answer finds it set.
  awaitingQuota_ = true;
  sendMessage(kTaskMsgOrganisationQuota, base::Value(ApiURL::user("/myspace/word?type=3")));
}

// The editor is looked up by class name, so a missing or unsuitable class shows up only at run
// time, as a log line and no new screen.
void MyGroupContainerController::createNewLeague() {
  const base::Class* cls = base::Class::named(kEditorClass);
  auto nav = navigationController();
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass()) || !nav) {
    TLOG_WARN("no screen class %s", kEditorClass);
    return;
  }
  auto editor = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!editor) return;
  editor->initWithJS(base::Value::dictionary({{"type", kNewOrganisation}}));
  nav->pushViewController(editor, true);
}

bool MyGroupContainerController::handleMessage(int type, int result, base::Value) {
  // Only the answer to this screen's own quota request: another component on the stack asks
  // for itself.
  if (type != kTaskMsgOrganisationQuota || !awaitingQuota_) return false;
  // Clearing the flag first covers success and failure alike. After two quick taps the first
  // answer clears it and the second is ignored, so the editor is not pushed twice.
  awaitingQuota_ = false;
  if (result == 0) {
    createNewLeague();
  } else if (result == kQuotaReached) {
    TabrinToast::show(kQuotaToast);
  } else {
    TabrinToast::show(kNetworkToast);
  }
  return false;
}
