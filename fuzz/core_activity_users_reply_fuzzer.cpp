// A sign-up, player or result-category reply as the server sends it (the first bytes up to a
// newline are its request URL): never a crash; one row per user object, each carrying the
// list's activity, category and type; a result reply is always of the ranked type.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandle/ActivityUserHandler.h"
#include "fuzz/FuzzSupport.h"

namespace {

void checkActivityUsers(const ActivityUserHandler::Reply& parsed, const base::Value& list) {
  if (parsed.hasList != list.isArray()) std::abort();
  if (parsed.rows.count() > (list.isArray() ? list.count() : 0)) std::abort();
  for (std::size_t i = 0; i < parsed.rows.count(); ++i) {
    const base::Value row = parsed.rows[i];
    if (row["activity_id"].stringValue() != parsed.activityID ||
        row["catagory_id"].stringValue() != parsed.catagoryID || row["type"].intValue() != parsed.userType) {
      std::abort();
    }
  }
  for (const auto& [user, state] : parsed.verifyStates) {
    if (user.empty() || base::isBlank(state)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  auto [url, reply] = fuzz::addressedReply(data, size);
  const base::Value list = reply.isDictionary() ? reply.valueForKeyPath("users.users") : base::Value();
  const ActivityUserHandler::Reply users = ActivityUserHandler::parseUserListReply(reply);
  checkActivityUsers(users, list);
  if (users.catagoryID != (reply.isDictionary() ? "0" : "")) std::abort();
  const ActivityUserHandler::Reply ranked = ActivityUserHandler::parseResultReply(reply);
  checkActivityUsers(ranked, list);
  if (reply.isDictionary() && ranked.userType != ActivityUserHandler::kRanked) std::abort();
  return 0;
}
