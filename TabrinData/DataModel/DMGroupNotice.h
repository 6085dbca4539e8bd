// A notice about a group (a join request, an invitation, a recommended group, a rename, an
// announcement ...): from the server's list or push form to "_group_notice" rows, and from a
// row to the object the notice screens show.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMGroupNotice : public base::Object {
 public:
  // Notice kinds the group screens label.
  static constexpr int kRequestToJoin = 11;
  static constexpr int kInvitation = 13;
  static constexpr int kRecommendedGroup = 14;

  bool read = false;
  std::string noticeId;
  std::string userId;  // the sender
  std::string name;    // the sender's name
  std::string avatar;  // the sender's avatar
  std::string time;
  std::string message;
  std::string logo;       // the group's logo
  std::string groupName;  // the group's name
  std::string groupId;
  int type = 0;
  int groupType = 0;
  std::string groupOldName;
  int status = 0;
  std::string announcement;   // the same text as message
  std::string object_dataStr; // the raw "object_data" JSON text

  // The "_group_notice" rows of reply "notices"."notices", in order (empty when absent).
  static base::Value parserGroupNotices(const base::Value& reply);
  // One notice dictionary as a "_group_notice" row dictionary (bare server keys fill the
  // columns that the notice's object data leaves unset); nil for a non-dictionary.
  static base::Value parserSingleNotice(const base::Value& notice);

  void convertFromDBDic(const base::Value& row);
  // The sender's name as the user should see it (alias, own name, ...).
  std::string displayName() const;
  // The object data as a dictionary; nil when it is missing or not a JSON object.
  base::Value objectData() const;
  // A text entry of the object data ("message", "announcement"); "" when absent or not text.
  std::string objectText(const char* key) const;
  // The object data's "verify" as an integer; 0 when absent.
  int objectVerify() const;
};
