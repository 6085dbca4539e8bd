// A group list reply as the server sends it ("groups.groups"), turned into group records with
// their places, and each entry read as a group category: never a crash; no disabled group is
// kept; a place written out again holds its coordinates as numbers and never the group id,
// and reads back to the same place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value list = reply["groups"]["groups"];
  const base::Value groups = DMGroup::convertFromServerDicArr(list);
  if (!groups.isArray() || groups.count() > (list.isArray() ? list.count() : 0)) std::abort();
  for (std::size_t i = 0; i < groups.count(); ++i) {
    auto group = groups[i].objectAs<DMGroup>();
    if (!group) std::abort();
    if (group->isDisable == "true" || group->isDisable == "1") std::abort();
    if (!group->location) continue;
    group->location->group_id = "G";
    const base::Value written = group->location->dictionary();
    if (!written["x"].isNumber() || !written["y"].isNumber() || written["group_id"].isPresent()) std::abort();
    GroupLoc again;
    again.convertFromDictionary(written);
    if (again.loc_tag != group->location->loc_tag || again.distance != group->location->distance ||
        again.week_count != group->location->week_count)
      std::abort();
    auto copy = group->location->copy();
    if (!copy || copy->group_id != "G" || copy->loc_tag != group->location->loc_tag) std::abort();
  }
  list.forEachItem([](const base::Value& entry) {
    auto tag = base::make<GroupTag>();
    tag->convertFromDictionary(entry);
  });
  return 0;
}
