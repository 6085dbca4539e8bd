/*
 * Fills a user record from one row of the local table, overwriting the five fields it reads and
 * leaving the other columns alone.
 */
#include "UI/Activity/Models/ActivityUser.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(ActivityUser, UserEntity)

void ActivityUser::convertFromDBDictionary(const base::Value& row) {
  using record_fields::textOf;
  user_id = textOf(row["_activity_user_id"]);
  name = textOf(row["_activity_user_name"]);
  avatar = textOf(row["_activity_user_avatar"]);
  activity_record_id = textOf(row["_activity_user_activity_record_id"]);
  vote_count = row["_activity_user_vote_count"].intValue();
}
