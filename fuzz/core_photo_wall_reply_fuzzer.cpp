// A page of the photo wall as the server sends it (nearby or newest, first or further page):
// never a crash; a page with users replaces the wall unless it is appended, a page without
// users keeps it, every listed user dictionary becomes exactly one tile, and the paging mark changes
// only when the page gives one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/PhotoWall/Controllers/PhotoWallController.h"
#include "UI/PhotoWall/Models/UsersNearBy.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value page = reply["usersNearBy"];
  const base::Value users = page["users"];
  std::size_t listed = 0;
  if (page.isDictionary() && users.isArray()) users.forEachItem([&listed](const base::Value& u) { listed += u.isDictionary() ? 1 : 0; });
  const bool anyListed = page.isDictionary() && users.isArray() && users.count() > 0;
  for (const bool appending : {false, true}) {
    std::vector<std::shared_ptr<UsersNearBy>> wall{base::make<UsersNearBy>()};
    std::string before = "mark";
    const bool taken = PhotoWallController::mergeReply(reply, appending, wall, before);
    if (taken != page.isDictionary()) std::abort();
    const std::size_t kept = anyListed && !appending ? 0 : 1;
    if (wall.size() != kept + listed) std::abort();
    for (const auto& user : wall)
      if (!user || !user->user()) std::abort();
    const bool marked = page.isDictionary() && (page["before"].isString() || page["before"].isNumber());
    if (!marked && before != "mark") std::abort();
  }
  return 0;
}
