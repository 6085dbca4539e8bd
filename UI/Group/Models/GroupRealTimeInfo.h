// A group's live figures as the server reports them under "groupRealTimeInfo" of the
// realtime_info reply: member, post and activity counts, whether the asking user is a member,
// the current announcement and the place name. Built afresh from each reply, never stored.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class GroupRealTimeInfo : public base::Object {
 public:
  int member_count = 0;
  int message_count = 0;
  int activity_count = 0;
  bool member_flag = false;
  std::string announcement;  // empty when the reply has none
  std::string loc_tag;       // empty when the reply has none

  // Null for a missing (nil or null) dictionary; otherwise a record filled from it.
  static std::shared_ptr<GroupRealTimeInfo> groupRealTimeInfoFromDict(const base::Value& dic);
  // The counts by their integer value (a decimal text counts the same as a number), the flag by
  // its boolean value, the texts as they are; a missing key gives 0, false or an empty text.
  void convertFromDictionary(const base::Value& dic);
};
