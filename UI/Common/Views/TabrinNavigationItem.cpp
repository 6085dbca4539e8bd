/*
 * Plain data the bar reads while being configured, keeping no reference to this object.
 */
#include "UI/Common/Views/TabrinNavigationItem.h"

#include "UI/Common/Views/TabrinBarItem.h"

BASE_REGISTER_CLASS(TabrinNavigationItem, base::Object)

TabrinNavigationItem::TabrinNavigationItem() = default;
TabrinNavigationItem::~TabrinNavigationItem() = default;
