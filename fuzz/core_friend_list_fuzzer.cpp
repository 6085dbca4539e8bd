// A friend list or a pushed friend change as the server sends it: any reply is taken apart
// without failing; only dictionary entries become rows, every row belongs to the current user
// and has a text search key, and an ended friendship is never also saved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "UI/PersonalMessage/Handlers/FriendHandler.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const FriendHandler::FriendChanges changes = FriendHandler::parseFriendList(reply, "20001");
  const base::Value entries = reply["friends"]["friends"];
  if (changes.hasList != entries.isArray()) std::abort();
  if (!changes.hasList && (changes.saves.count() != 0 || !changes.ended.empty())) std::abort();
  if (changes.saves.count() + changes.ended.size() > entries.count()) std::abort();
  for (std::size_t i = 0; i < changes.saves.count(); ++i) {
    const base::Value row = changes.saves[i];
    if (!row.isDictionary() || row["user"].stringValue() != "20001" || !row["pinyin"].isString()) std::abort();
    if (row["fstate"].stringValue() == "0" && row["ustate"].stringValue() == "0" && row["pmflag"].intValue() == 0)
      std::abort();
  }
  for (const auto& ended : changes.ended)
    if (!ended) std::abort();
  return 0;
}
