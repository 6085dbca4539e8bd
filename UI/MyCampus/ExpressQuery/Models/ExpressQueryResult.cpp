/*
 * Maps the parcel-query answer's fields onto the object's members, builds an ExpressTrack for each
 * record under "data", and cuts the status line out of the message.
 */
#include "UI/MyCampus/ExpressQuery/Models/ExpressQueryResult.h"

#include "UI/MyCampus/ExpressQuery/Models/ExpressTrack.h"

BASE_REGISTER_CLASS(ExpressQueryResult, VXMappedObject)

namespace {
constexpr const char* kFullWidthColon = "：";
}  // namespace

std::string ExpressQueryResult::statusText() const {
  if (message.empty()) return "参数错误";
  const std::size_t colon = message.find(kFullWidthColon);
  if (colon == std::string::npos) return message;
  // length counts bytes, three for this colon in UTF-8, so the cut falls after the whole
  // character: "A：B" gives "B". A colon at the very end gives "".
  return message.substr(colon + std::char_traits<char>::length(kFullWidthColon));
}

const VXFieldTable& ExpressQueryResult::fieldTable() const {
  // Built on the first call and shared by all instances, since it holds member pointers and no
  // values.
  static const VXFieldTable table = VXFieldTable(VXMappedObject::baseFieldTable())
                                        .text("nu", &ExpressQueryResult::nu)
                                        .text("message", &ExpressQueryResult::message)
                                        .text("com", &ExpressQueryResult::com)
                                        .text("updatetime", &ExpressQueryResult::updatetime)
                                        .integer("status", &ExpressQueryResult::status)
                                        .records("data", &ExpressQueryResult::data)
                                        .integer("state", &ExpressQueryResult::state);
  return table;
}

const base::Class* ExpressQueryResult::elementClassInArrayWithKey(const std::string& key) const {
  return key == "data" ? ExpressTrack::staticClass() : nullptr;
}
