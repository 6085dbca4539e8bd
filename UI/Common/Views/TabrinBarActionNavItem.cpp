/*
 * Makes items that pair an action type with a screen class; they only carry the two, and opening
 * or popping the screen is left to whoever reads them.
 */
#include "UI/Common/Views/TabrinBarActionNavItem.h"

BASE_REGISTER_CLASS(TabrinBarActionNavItem, TabrinBarActionItem)

TabrinBarActionNavItem::TabrinBarActionNavItem() = default;
TabrinBarActionNavItem::~TabrinBarActionNavItem() = default;

std::shared_ptr<TabrinBarActionNavItem> TabrinBarActionNavItem::pushNavTabrinBarItemWithTargetClazz(
    const base::Class* cls) {
  auto item = tabrinBarWithStyle<TabrinBarActionNavItem>(kStyleAction);
  item->tabrinBarActionType_ = kActionPush;
  // Kept as a plain pointer that the item does not own, so the class object must outlive it.
  item->targetClazz_ = cls;
  return item;
}

std::shared_ptr<TabrinBarActionNavItem>
TabrinBarActionNavItem::presentNavTabrinBarItemWithTargetClazz(const base::Class* cls) {
  auto item = tabrinBarWithStyle<TabrinBarActionNavItem>(kStyleAction);
  item->tabrinBarActionType_ = kActionPresent;
  item->targetClazz_ = cls;
  return item;
}

std::shared_ptr<TabrinBarActionNavItem> TabrinBarActionNavItem::popNavTabrinBarItemWithTargetClazz(
    const base::Class* cls) {
  // Unlike push and present, pop takes its type and pictures together from withPictures.
  auto item = withPictures<TabrinBarActionNavItem>(kActionPopToClass, "navibar_back");
  item->targetClazz_ = cls;
  return item;
}
