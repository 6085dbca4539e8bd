#include "UI/FindFriend/Controllers/SearchFriendController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Graphics/Color.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/FindFriend/Views/PublicSerachController.h"

BASE_REGISTER_CLASS(SearchFriendController, TabrinContainerController)

SearchFriendController::SearchFriendController() = default;

SearchFriendController::~SearchFriendController() = default;

void SearchFriendController::initWithJS(const base::Value& argument) {
  if (argument.isDictionary()) inCourseContext_ = argument["inCourseContext"].boolValue();
}

void SearchFriendController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SearchFriendController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  auto holder = ui::View::create(content->contentArea());
  holder->setBackgroundColor(gfx::Color::clear());
  holder->setClipsToBounds(true);
  content->addSubview(holder);
  publicSerachController_ = base::make<PublicSerachController>();
  publicSerachController_->setInCourseContext(inCourseContext_);
  addChildViewController(publicSerachController_);
  auto formView = publicSerachController_->view();
  formView->setFrame(holder->bounds());
  formView->setBackgroundColor(gfx::Color::clear());
  holder->addSubview(formView);
}

void SearchFriendController::viewWillDisappear(bool animated) {
  if (publicSerachController_) publicSerachController_->closeKeyboard();
  TabrinContainerController::viewWillDisappear(animated);
}

void SearchFriendController::actionStranger() {
  const base::Class* cls = base::Class::named(kStrangersScreen);
  auto list = cls ? base::cast<ui::ViewController>(cls->createInstance()) : nullptr;
  if (!list) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kStrangersScreen));
    return;
  }
  // A full screen of its own (the stand-in) is pushed as it is; the list proper is a tab.
  if (dynamic_cast<TabrinContainerController*>(list.get())) {
    if (auto nav = navigationController()) nav->pushViewController(list, true);
    return;
  }
  auto host = base::make<TabrinContainerController>();
  auto item = host->tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setRightBarItems({TabrinBarNavChildItem::tabrinBarItemWithChildController(list)});
  if (auto nav = navigationController()) nav->pushViewController(host, true);
}
