/*
 * Registers the row record's class and defaults its constructor and destructor.
 */
#include "UI/PK/Models/PKPageItem.h"

#include "TabrinData/DataModel/DMPKSpace.h"

BASE_REGISTER_CLASS(PKPageItem, base::Object)

PKPageItem::PKPageItem() = default;
PKPageItem::~PKPageItem() = default;
