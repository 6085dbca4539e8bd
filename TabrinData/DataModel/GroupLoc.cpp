/*
 * Reads a group's place from a dictionary, writes it back and copies it. The written form leaves
 * out group_id, so a place read back from it has an empty group id, while copy carries all six
 * fields.
 */
#include "TabrinData/DataModel/GroupLoc.h"

#include "TabrinData/DataModel/RecordFields.h"

void GroupLoc::convertFromDictionary(const base::Value& dic) {
  x = dic["x"].floatValue();
  y = dic["y"].floatValue();
  // A missing text key empties its field, so nothing stays from an earlier read.
  distance = record_fields::textOf(dic["distance"]);
  loc_tag = record_fields::textOf(dic["loc_tag"]);
  week_count = record_fields::textOf(dic["week_count"]);
  group_id = record_fields::textOf(dic["group_id"]);
}

base::Value GroupLoc::dictionary() const {
  base::Value dic = base::Value::dictionary({{"x", base::Value(x)}, {"y", base::Value(y)}});
  if (!distance.empty()) dic.set("distance", distance);
  if (!loc_tag.empty()) dic.set("loc_tag", loc_tag);
  if (!week_count.empty()) dic.set("week_count", week_count);
  return dic;
}

std::shared_ptr<GroupLoc> GroupLoc::copy() const {
  auto loc = std::make_shared<GroupLoc>();
  loc->x = x;
  loc->y = y;
  loc->distance = distance;
  loc->loc_tag = loc_tag;
  loc->week_count = week_count;
  loc->group_id = group_id;
  return loc;
}
