// One entry of the friends table "_friends": the other user, the alias the current user gave
// them, and the friendship and close-friend (SMS) states of both sides.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMFriend : public base::Object {
  BASE_DECLARE_CLASS(DMFriend)

 public:
  std::string avatar;        // "_friends_avatar"
  std::string friendId;      // "_friends_id": the friendship entry on the server
  std::string mobile;        // "_friends_mobile"
  std::string name;          // "_friends_name"
  std::string serverId;      // "_friends_friend": the friend's user id
  std::string friendUserId;  // not filled by the conversions
  std::string alias;         // "_friends_alias"
  std::string carrier;       // "_friends_carrier"
  std::string fsmsstate;     // "_friends_fsmsstate": "1" invited, "2" accepted, "3" refused
  std::string fstate;        // "_friends_fstate": "2" agreed, "0" not
  std::string usmsstate;     // "_friends_usmsstate"
  std::string ustate;        // "_friends_ustate"
  std::string verified;      // "_friends_verified"
  std::string pmFlag;        // "_friends_pmflag": read from rows, never written back

  // Every field that has a column, from a (usually joined) row; friendUserId is kept.
  void convertFromDBDic(const base::Value& row);
  // The row of the set fields ("_friends_avatar" ... "_friends_verified"); an empty field
  // leaves its column out, so saving never clears it. "_friends_pmflag" is not written.
  base::Value convertToDBDic() const;

  static std::vector<std::shared_ptr<DMFriend>> parseFromDBDicArr(const base::Value& rows);
  static base::Value convertToDBDicAr(const std::vector<std::shared_ptr<DMFriend>>& friends);

  // Both friendship states 2, or both close-friend states 2.
  bool isFriend() const;
  // Both close-friend states 2.
  bool isCloseFriend() const;
};
