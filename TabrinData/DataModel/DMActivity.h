// A campus activity as the activity lists, detail screens, create form and friend news hold
// it. Converts from the server's activity object, from and to an "_activity" row, and into a
// message cell's content; it stores the attribute bit mask without interpreting it.
//
// The text fields keep the JSON value as the server sends it (text or number); nil is absent
// (a JSON null leaves a field absent).
#pragma once

#include <memory>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class MContent;

class DMActivity : public base::Object {
 public:
  base::Value activityId;
  base::Value name;
  base::Value schoolGroupId;
  base::Value groupId;
  base::Value des;
  base::Value type;  // the category id (DMActivityType::typeId)
  base::Value address;
  base::Value logo;
  base::Value startTime;  // milliseconds since 1970
  base::Value endTime;    // milliseconds since 1970
  base::Value outTime;
  base::Value enterpriseId;
  base::Value time;
  base::Value updateTime;
  base::Value avatar;             // organiser's
  base::Value owerEnpterpriseId;  // organiser's
  base::Value owerId;             // organiser's
  base::Value owerName;           // organiser's
  base::Value pageLogo;
  base::Value userSum;
  base::Value enterFlag;
  base::Value telecomFlag;
  base::Value status;  // "0" after a server conversion
  base::Value disabled;
  base::Value attribute;  // 32-bit bit mask
  base::Value template_;  // "template"
  base::Value type_name;
  base::Value interacting_end;
  base::Value home_page;
  base::Value state;
  base::Value only_school;
  base::Value otherInfo;  // a mutable dictionary; never absent after a conversion
  base::Value praise_count;
  int voting = 0;
  base::Value scope_flag;
  base::Value address_flag;
  base::Value enroll_falg;
  base::Value result_flag;
  base::Value player_flag;
  int ticketcount = 0;
  base::Value voting_start;  // milliseconds since 1970
  base::Value voting_end;    // milliseconds since 1970
  base::Value community_group_id;
  base::Value community_group_name;
  base::Value community_group_verify;

  void convertFromServerDictionary(const base::Value& dic);
  void convertFromDBDic(const base::Value& row);
  // A new "_activity" row of the present fields (never voting, ticketcount or praise_count).
  base::Value converToDBDic() const;
  std::shared_ptr<MContent> convertToMContent() const;

  // Voting window open now: start <= now < end, in milliseconds of the network clock.
  bool isCanVote() const;
  // The assignable flag of the same name; nothing reads it.
  void setIsCanVote(bool value) { isCanVoteFlag_ = value; }
  // An organising community group is named (present and not "0").
  bool isCommunity() const;

 private:
  bool isCanVoteFlag_ = false;
};
