/*
 * Copies one "_spaceinfo" row into the record column by column, overwriting every field, so a
 * reused record keeps nothing of the row it was filled from before.
 */
#include "UI/Space/Models/DMSpaceInfo.h"

BASE_REGISTER_CLASS(DMSpaceInfo, base::Object)

void DMSpaceInfo::convertFromDBDictionary(const base::Value& row) {
  user_id = row["_spaceinfo_user_id"].stringValue();
  last_praise_name = row["_spaceinfo_last_praise_name"].stringValue();
  praise_count = row["_spaceinfo_praise_count"].intValue();
  group_count = row["_spaceinfo_group_count"].intValue();
  self_message_count = row["_spaceinfo_self_message_count"].intValue();
  gift_count = row["_spaceinfo_gift_count"].intValue();
  leave_message_count = row["_spaceinfo_leave_message_count"].intValue();
}
