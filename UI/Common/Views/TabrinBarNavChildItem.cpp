/*
 * Makes radio tabs that share ownership of their child screen, so the screen lives at least as
 * long as its tab, whether or not the tab is selected.
 */
#include "UI/Common/Views/TabrinBarNavChildItem.h"

#include "Platform/Kit/ViewController.h"

BASE_REGISTER_CLASS(TabrinBarNavChildItem, TabrinBarRadioItem)

TabrinBarNavChildItem::TabrinBarNavChildItem() = default;
TabrinBarNavChildItem::~TabrinBarNavChildItem() = default;

std::shared_ptr<TabrinBarNavChildItem> TabrinBarNavChildItem::tabrinBarItemWithChildController(
    std::shared_ptr<ui::ViewController> controller) {
  auto item = tabrinBarRadioItem<TabrinBarNavChildItem>();
  item->childController_ = std::move(controller);
  return item;
}
