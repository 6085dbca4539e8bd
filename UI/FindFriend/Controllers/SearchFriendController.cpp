/*
 * Wraps the student search form in a screen with a navigation bar and passes it the course
 * context. The context has to arrive through initWithJS or setInCourseContext before viewDidLoad,
 * which copies it into the form once. The form runs as a child controller inside a clipping holder
 * view, and the bar's right item leads to the strangers list.
 */
#include "UI/FindFriend/Controllers/SearchFriendController.h"

#include <algorithm>

#include "Platform/Kit/NavigationController.h"
#include "Platform/Graphics/Color.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/FindFriend/Controllers/StrangerViewController.h"
#include "UI/FindFriend/Views/PublicSerachController.h"

BASE_REGISTER_CLASS(SearchFriendController, TabrinContainerController)

SearchFriendController::SearchFriendController() = default;

SearchFriendController::~SearchFriendController() = default;

// An argument that is not a dictionary leaves the flag as it was, so a value set earlier through
// setInCourseContext survives.
void SearchFriendController::initWithJS(const base::Value& argument) {
  if (argument.isDictionary()) inCourseContext_ = argument["inCourseContext"].boolValue();
}

void SearchFriendController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The people the user asked who have not answered yet are found here too.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The callback holds the screen weakly: the screen's own navigation item keeps this bar item, so
  // a shared pointer here would keep the screen alive in a cycle.
  auto strangers = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<SearchFriendController>(weakSelf.lock())) self->actionStranger();
  });
  strangers->setItemTitle(StrangerViewController::kTitle);
  item->setRightBarItems({strangers});
}

void SearchFriendController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  auto holder = ui::View::create(content->contentArea());
  holder->setBackgroundColor(gfx::Color::clear());
  holder->setClipsToBounds(true);
  content->addSubview(holder);
  publicSerachController_ = base::make<PublicSerachController>();
  // Set before view() is asked for, so the form already knows its context when its view is built.
  publicSerachController_->setInCourseContext(inCourseContext_);
  addChildViewController(publicSerachController_);
  auto formView = publicSerachController_->view();
  formView->setFrame(holder->bounds());
  formView->setBackgroundColor(gfx::Color::clear());
  holder->addSubview(formView);
  // The form's table stops 160 points above the screen's foot (room a phone's keyboard takes),
  // which on this page cuts the start button at the table's edge with the panel's room still
  // free below: the table reaches the panel's foot instead, and keeps scrolling for more.
  if (const auto& table = publicSerachController_->seniorSearchTable()) {
    // The table only ever grows. With a holder 400 high and the table at y 50, a height of 200
    // becomes max(200, 350) = 350, while a height of 380 stays.
    const gfx::Rect f = table->frame();
    table->setFrame(gfx::Rect(f.minX(), f.minY(), f.width(), std::max(f.height(), holder->bounds().height() - f.minY())));
  }
}

// The controller is null if the view never loaded.
void SearchFriendController::viewWillDisappear(bool animated) {
  if (publicSerachController_) publicSerachController_->closeKeyboard();
  TabrinContainerController::viewWillDisappear(animated);
}

void SearchFriendController::actionStranger() {
  auto nav = navigationController();
  if (!nav) return;
  // The list becomes a child of a plain container, which supplies the bar, title and back item.
  auto host = base::make<TabrinContainerController>();
  auto item = host->tabrinNavigationItem();
  item->setTitle(StrangerViewController::kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setRightBarItems({TabrinBarNavChildItem::tabrinBarItemWithChildController(base::make<StrangerViewController>())});
  nav->pushViewController(host, true);
}
