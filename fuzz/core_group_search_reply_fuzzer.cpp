// A page of a group search (by name or by category) as the server sends it, with the request's
// URL the engine adds: never a crash, no empty record, and groups only when the page listed
// some.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "UI/Group/Models/GroupSearchReply.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const GroupSearchReply page(reply);
  if (!page.groups().empty() && !page.hasGroups()) std::abort();
  for (const auto& group : page.groups())
    if (!group) std::abort();
  return 0;
}
