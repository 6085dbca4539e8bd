/*
 * Turns the dictionary of a realtime reply into a fresh record: the factory gives null for an
 * absent value, otherwise the reader assigns all six fields, so none keeps an earlier value.
 */
#include "UI/Group/Models/GroupRealTimeInfo.h"

#include "TabrinData/DataModel/RecordFields.h"

std::shared_ptr<GroupRealTimeInfo> GroupRealTimeInfo::groupRealTimeInfoFromDict(const base::Value& dic) {
  if (!dic.isPresent()) return nullptr;
  auto info = base::make<GroupRealTimeInfo>();
  info->convertFromDictionary(dic);
  return info;
}

void GroupRealTimeInfo::convertFromDictionary(const base::Value& dic) {
  member_count = dic["member_count"].intValue();
  message_count = dic["message_count"].intValue();
  activity_count = dic["activity_count"].intValue();
  member_flag = dic["member_flag"].boolValue();
  announcement = record_fields::textOf(dic["announcement"]);
  loc_tag = record_fields::textOf(dic["loc_tag"]);
}
