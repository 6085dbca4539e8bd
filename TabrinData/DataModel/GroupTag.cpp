/*
 * Fills a category from a server dictionary; a missing key empties its field.
 */
#include "TabrinData/DataModel/GroupTag.h"

#include "TabrinData/DataModel/RecordFields.h"

void GroupTag::convertFromDictionary(const base::Value& dic) {
  id = record_fields::textOf(dic["id"]);
  name = record_fields::textOf(dic["name"]);
  logo = record_fields::textOf(dic["logo"]);
}
