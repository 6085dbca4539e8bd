// A duel detail reply as the server sends it ({"competeInfo": post with "otherUsers" and
// "userVoteInfo"}, a nested "sm" post in the record's form): never a crash; the record has a
// post only when "sm" is a dictionary and a challenger only with a post, never the duel's own
// owner; the post read from the top level keeps its state from "messageInfo" "1".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/PK/Models/CompeteInfo.h"
#include "UI/Space/Models/UserInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value compete = reply["competeInfo"];

  CompeteInfo info;
  info.convertFromDictionary(compete);
  const bool hasPost = compete.isDictionary() && compete["sm"].isDictionary();
  if ((info.pkSpace != nullptr) != hasPost) std::abort();
  if (info.otherUser && !info.pkSpace) std::abort();
  if (info.otherUser && info.pkSpace) {
    const std::string duelOwner = info.pkSpace->pk_owner.empty() ? info.pkSpace->owner : info.pkSpace->pk_owner;
    if (info.otherUser->user_id == duelOwner) std::abort();
  }

  auto post = base::make<DMPKSpace>();
  post->convertFromServerDictionary(compete);
  if (post->pk_status != post->messageInfoForType(1).intValue()) std::abort();
  if (post->isOwnerPKSpace() != (!post->owner.empty() && post->owner == post->pk_owner)) std::abort();
  info.convertFromPKSpace(post);
  if (info.create_time != post->time()) std::abort();
  return 0;
}
