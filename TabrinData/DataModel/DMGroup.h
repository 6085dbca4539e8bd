// A group as the group screens show it: an interest group, an association (verified) or a
// class group (type "201"). Converts from a server group, from a "_groups" row (possibly
// joined with "_group_setting") and back to a row; its class operations turn the server's
// group replies into "_groups" rows.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMGroupNotice;
class GroupLoc;
class UserInfo;

class DMGroup : public base::Object {
 public:
  DMGroup();
  ~DMGroup() override;

  bool isFakeGroup = false;
  std::string groupId;
  std::string name;
  std::string createTime;
  std::string createrId;
  std::string enterpriseId;
  std::string isDisable;
  std::string updateTime;
  std::string desc;
  std::string attribute;
  std::string ownerId;
  std::string type;  // "0" public, "1" semi-public, "2" private, "201" class group
  std::string logo;
  std::string tags;  // JSON text of the list of tag texts
  std::string memberCount;
  std::string cover;
  std::string signature;
  std::shared_ptr<UserInfo> manager;  // never null after construction
  int status = 0;
  std::string max_member;
  int verify = 0;  // nonzero: an association
  std::string schoolName;
  std::string communityId;
  std::string communityName;
  std::shared_ptr<GroupLoc> location;  // null unless a place was given
  int shielded = 0;                    // nonzero: muted by the user
  std::shared_ptr<DMGroupNotice> dmNotice;

  void convertFromServerDictionary(const base::Value& dic);
  void convertFromDBDic(const base::Value& row);
  // A new "_groups" row of the current user's copy of the group.
  base::Value concertToGroupDictionary() const;
  std::shared_ptr<DMGroup> copy() const;

  base::Value convertTagsJsonToNSArr() const;
  std::string convertTagsJsonToString() const;
  std::string convertTypeToString() const;
  std::string getTypeName() const;
  void setLocTag(const std::string& tag);

  // --- server replies to "_groups" rows (reply order kept) ---
  static base::Value parseGroup(const base::Value& reply);
  static base::Value parseGroup(const base::Value& reply, const std::string& userID);
  static base::Value parseResponseGroup(const base::Value& reply);
  static base::Value parseSingleGroup(const base::Value& group);
  static base::Value parseSingleGroup(const base::Value& group, const std::string& userID);
  // Records (DMGroup objects in an array) of the groups that are not disabled.
  static base::Value convertFromServerDicArr(const base::Value& list);
};
