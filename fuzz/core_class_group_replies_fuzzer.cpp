// The class screens' readings of server replies: a members reply ("gmembers" -> "members") read
// into member records and a group-list page searched for the class group. Never a crash; one
// member per entry of a members array (none without one); a class group found only when the
// page lists a group of type "201" with that id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/MyClass/Controllers/MyClassController.h"
#include "UI/MyClass/Models/MemberInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));

  const base::Value list = reply["gmembers"]["members"];
  const auto members = MemberInfo::parseMembersDic(reply);
  if (members.size() != (list.isArray() ? list.count() : 0)) std::abort();
  for (const auto& member : members)
    if (!member) std::abort();

  const std::string found = MyClassController::classGroupIn(reply);
  if (!found.empty()) {
    bool listed = false;
    reply["groups"]["groups"].forEachItem([&](const base::Value& group) {
      if (group["id"].stringValue() == found && group["type"].stringValue() == MyClassController::kClassGroupType)
        listed = true;
    });
    if (!listed) std::abort();
  }
  return 0;
}
