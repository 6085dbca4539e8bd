/*
 * Maps a server dictionary onto the friend's members through a table of keys.
 */
#include "UI/Recommend/Models/ThirdPartyFriend.h"

BASE_REGISTER_CLASS(ThirdPartyFriend, VXMappedObject)

std::shared_ptr<ThirdPartyFriend> ThirdPartyFriend::friendWithDictionary(const base::Value& dictionary) {
  if (!dictionary.isDictionary()) return nullptr;
  return VXMappedObject::make<ThirdPartyFriend>(dictionary);
}

// Built on the first call and shared by all instances. It starts from a copy of the base table, so
// the base fields stay mapped; a new member needs a line here to be filled.
const VXFieldTable& ThirdPartyFriend::fieldTable() const {
  static const VXFieldTable table = VXFieldTable(VXMappedObject::baseFieldTable())
                                        .text("name", &ThirdPartyFriend::name)
                                        .text("nick", &ThirdPartyFriend::nick)
                                        .text("openid", &ThirdPartyFriend::openid)
                                        .text("url", &ThirdPartyFriend::url)
                                        .integer("inviteStatus", &ThirdPartyFriend::inviteStatus);
  return table;
}
