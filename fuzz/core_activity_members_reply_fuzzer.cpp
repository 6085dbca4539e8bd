// An activity's member reply as the server sends it, read into member records: never a crash;
// a list only when the reply holds the "users" -> "users" array, one record per entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "UI/Activity/Controllers/ActiveDetailController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value list = reply["users"]["users"];
  const auto members = ActiveDetailController::membersFromReply(reply);
  if (members.has_value() != list.isArray()) std::abort();
  if (members && members->size() != list.count()) std::abort();
  if (members)
    for (const auto& member : *members)
      if (!member) std::abort();
  return 0;
}
