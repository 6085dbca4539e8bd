// A players reply as the server sends it (the first bytes up to a newline are its request
// URL): never a crash; the activity id is digits only; one row per player object, each for
// that activity and with its pinyin; no blank real-name state is taken.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandle/ActivityPlayerHandler.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  auto [url, reply] = fuzz::addressedReply(data, size);
  const ActivityPlayerHandler::Reply parsed = ActivityPlayerHandler::parseReply(reply);
  for (char c : parsed.activityID) {
    if (c < '0' || c > '9') std::abort();
  }
  const base::Value list = reply.isDictionary() ? reply.valueForKeyPath("competeUsers.users") : base::Value();
  if (parsed.hasList != list.isArray()) std::abort();
  if (parsed.rows.count() > (list.isArray() ? list.count() : 0)) std::abort();
  for (std::size_t i = 0; i < parsed.rows.count(); ++i) {
    const base::Value row = parsed.rows.dictionary(i);
    if (row["activity_id"].stringValue() != parsed.activityID || !row["pinyin"].isString()) std::abort();
  }
  for (const auto& [user, state] : parsed.verifyStates) {
    if (user.empty() || base::isBlank(state)) std::abort();
  }
  return 0;
}
