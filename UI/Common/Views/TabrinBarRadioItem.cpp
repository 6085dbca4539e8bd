/*
 * Gives every radio item its style on construction, even without the factory.
 */
#include "UI/Common/Views/TabrinBarRadioItem.h"

BASE_REGISTER_CLASS(TabrinBarRadioItem, TabrinBarItem)

TabrinBarRadioItem::TabrinBarRadioItem() { tabrinBarStyle_ = kStyleRadio; }
TabrinBarRadioItem::~TabrinBarRadioItem() = default;
