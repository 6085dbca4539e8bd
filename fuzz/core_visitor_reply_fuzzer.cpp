// A visitor or praiser page, and the photo wall's user entries, as the server sends them:
// never a crash; a page adds rows only when "visitors" -> "sum" is above 0, exactly one per
// listed entry, and the count it reports is the number listed; every user entry reads into
// text fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/PhotoWall/Models/UsersNearBy.h"
#include "UI/Space/Models/VisitorInfo.h"
#include "UI/Visitor/Controllers/VisitorListController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  auto list = base::make<VisitorListController>();
  const int taken = list->parseData(reply);
  const base::Value entries = reply["visitors"]["visitors"];
  const bool counted = reply["visitors"]["sum"].intValue() > 0;
  const std::size_t listed = counted && entries.isArray() ? entries.count() : 0;
  if (static_cast<std::size_t>(taken) != listed) std::abort();
  if (list->visitorArr().size() != listed) std::abort();
  for (const auto& visitor : list->visitorArr())
    if (!visitor) std::abort();
  entries.forEachItem([](const base::Value& entry) {
    auto user = base::make<UsersNearBy>();
    user->convertFromServer(entry);
    if (!user->user()) std::abort();
  });
  return 0;
}
