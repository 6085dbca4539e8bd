#include "TabrinData/DataModel/DMFriend.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMFriend, base::Object)

namespace {

using FriendField = RecordField<DMFriend>;

// Columns in table order, for reading. The server key is the column without "_friends_".
const FriendField kReadFields[] = {
    {&DMFriend::avatar, "avatar", "_friends_avatar"},
    {&DMFriend::friendId, "id", "_friends_id"},
    {&DMFriend::mobile, "mobile", "_friends_mobile"},
    {&DMFriend::name, "name", "_friends_name"},
    {&DMFriend::serverId, "friend", "_friends_friend"},
    {&DMFriend::alias, "alias", "_friends_alias"},
    {&DMFriend::carrier, "carrier", "_friends_carrier"},
    {&DMFriend::fsmsstate, "fsmsstate", "_friends_fsmsstate"},
    {&DMFriend::fstate, "fstate", "_friends_fstate"},
    {&DMFriend::usmsstate, "usmsstate", "_friends_usmsstate"},
    {&DMFriend::ustate, "ustate", "_friends_ustate"},
    {&DMFriend::verified, "verified", "_friends_verified"},
    {&DMFriend::pmFlag, "pmflag", "_friends_pmflag"},
};

// The columns a written row carries, in the row's order; the message flag is not written.
const FriendField kWriteFields[] = {
    {&DMFriend::avatar, "avatar", "_friends_avatar"},
    {&DMFriend::friendId, "id", "_friends_id"},
    {&DMFriend::mobile, "mobile", "_friends_mobile"},
    {&DMFriend::name, "name", "_friends_name"},
    {&DMFriend::serverId, "friend", "_friends_friend"},
    {&DMFriend::alias, "alias", "_friends_alias"},
    {&DMFriend::fsmsstate, "fsmsstate", "_friends_fsmsstate"},
    {&DMFriend::fstate, "fstate", "_friends_fstate"},
    {&DMFriend::ustate, "ustate", "_friends_ustate"},
    {&DMFriend::usmsstate, "usmsstate", "_friends_usmsstate"},
    {&DMFriend::carrier, "carrier", "_friends_carrier"},
    {&DMFriend::verified, "verified", "_friends_verified"},
};

// Stored states are texts; an empty or missing one counts as 0.
bool bothAre2(const std::string& a, const std::string& b) {
  return base::Value(a).intValue() == 2 && base::Value(b).intValue() == 2;
}

}  // namespace

void DMFriend::convertFromDBDic(const base::Value& row) {
  record_fields::read<DMFriend>(*this, kReadFields, &FriendField::column, row);
}

base::Value DMFriend::convertToDBDic() const {
  return record_fields::write<DMFriend>(*this, kWriteFields, &FriendField::column);
}

std::vector<std::shared_ptr<DMFriend>> DMFriend::parseFromDBDicArr(const base::Value& rows) {
  return record_fields::recordsFromRows(rows, &DMFriend::convertFromDBDic);
}

base::Value DMFriend::convertToDBDicAr(const std::vector<std::shared_ptr<DMFriend>>& friends) {
  base::Value rows = base::Value::array();
  for (const auto& entry : friends) {
    if (entry) rows.append(entry->convertToDBDic());
  }
  return rows;
}

bool DMFriend::isFriend() const { return bothAre2(fstate, ustate) || isCloseFriend(); }

bool DMFriend::isCloseFriend() const { return bothAre2(fsmsstate, usmsstate); }
