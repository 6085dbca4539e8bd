// A group's place: map position, distance from the user, a place tag and the number of weeks
// the group has been active there.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class GroupLoc : public base::Object {
 public:
  float x = 0;
  float y = 0;
  std::string distance;
  std::string loc_tag;
  std::string week_count;
  std::string group_id;

  // "x" and "y" as floats; the texts as they come (numbers as their text form).
  void convertFromDictionary(const base::Value& dic);
  // {"x": x, "y": y} as numbers, plus "distance", "loc_tag" and "week_count" when set.
  base::Value dictionary() const;
  std::shared_ptr<GroupLoc> copy() const;
};
