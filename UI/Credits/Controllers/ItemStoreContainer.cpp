/*
 * Turns an opener's argument, or nothing at all, into one store screen and places it in the
 * container's navigation bar. The store is settled in initWithJS(), through setController(), or at
 * the latest at the start of setUpTabrinContainer(); a store made here comes from makeStore().
 * Once the bar is built, a new controller is only stored, because setController() does not touch
 * the bar.
 */
#include "UI/Credits/Controllers/ItemStoreContainer.h"

#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Credits/Controllers/AllIGiftStoreViewContorller.h"
#include "UI/Credits/Controllers/AllTItlesStoreViewController.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ItemStoreContainer, TabrinContainerController)

ItemStoreContainer::ItemStoreContainer() = default;
ItemStoreContainer::~ItemStoreContainer() = default;

std::shared_ptr<ItemStoreViewController> ItemStoreContainer::makeStore(const std::string& kind,
                                                                       std::shared_ptr<UserInfo> afriend,
                                                                       std::weak_ptr<base::Object> delegate) {
  std::shared_ptr<ItemStoreViewController> store;
  if (kind == kKindTitle || kind == kKindItem) {
    store = AllTItlesStoreViewController::create(kind == kKindTitle);
  } else {
    // The friend applies to gift stores alone; the branch above drops it.
    auto gifts = base::make<AllIGiftStoreViewContorller>();
    gifts->setAfriend(std::move(afriend));
    store = gifts;
  }
  store->setDelegate(std::move(delegate));
  return store;
}

void ItemStoreContainer::initWithJS(const base::Value& argument) {
  if (argument["title"].isString()) setTitle(argument["title"].string());
  // A ready store keeps whatever delegate its maker gave it, since this path does not call
  // setDelegate().
  if (auto given = argument["controller"].objectAs<ItemStoreViewController>()) {
    controller_ = std::move(given);
    return;
  }
  const std::string kind = argument["kind"].isString() ? argument["kind"].string() : kKindGift;
  std::weak_ptr<base::Object> delegate;
  if (argument["delegate"].isObject()) delegate = argument["delegate"].object();
  controller_ = makeStore(kind, argument["afriend"].objectAs<UserInfo>(), delegate);
}

void ItemStoreContainer::setUpTabrinContainer() {
  // Opened without an argument: the gift store for no friend.
  if (!controller_) controller_ = makeStore(kKindGift, nullptr, {});
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(title());
  // The bar item takes controller_ as it is now, so the store must be settled above this line.
  item->setRightBarItems({TabrinBarNavChildItem::tabrinBarItemWithChildController(controller_)});
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  contentView()->setOpenTop(true);
}
