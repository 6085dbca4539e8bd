// The table object of "_space_personal", the posts of personal spaces (key: message id and
// owner, so a post shown in two spaces is two rows). The table belongs to the personal-space
// plug-in, which creates it when the database opens by calling createTable().
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class PersonalSpaceDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_space_personal";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _space_personal(_space_personal_message TEXT, "
      "_space_personal_owner TEXT, _space_personal_publisher TEXT, _space_personal_name TEXT, "
      "_space_personal_avatar TEXT, _space_personal_content TEXT, _space_personal_time TEXT, "
      "_space_personal_update TEXT, _space_personal_month TEXT, "
      "_space_personal_comment_count TEXT, _space_personal_commendation_count TEXT, "
      "_space_personal_share_count TEXT, _space_personal_attachment TEXT, "
      "_space_personal_isShared INTEGER, _space_personal_home TEXT, "
      "_space_personal_status INTEGER, _space_personal_special_emo TEXT, "
      "_space_personal_message_type TEXT, _space_personal_space_type TEXT, "
      "_space_personal_messageInfo TEXT, _space_personal_share_message TEXT, "
      "_space_personal_share_flage TEXT, _space_personal_extend_info TEXT, "
      "_space_personal_conteType TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT, "
      "PRIMARY KEY (_space_personal_message, _space_personal_owner))";

  PersonalSpaceDAO() : BaseDAO(kTableName) {}

  // Creates the table when missing; for a plug-in's updateDBOnLaunching. True on success.
  static bool createTable(TFDatabase& db);

  // Removes the pending row of a post once the server's copy has arrived: the row written at
  // send time under the task's id (bound), without a broadcast; queued like every write.
  void deletePendingPost(const std::string& taskId);

  // The guest-book messages of the user's space (owner = the id, message type 12; the id is
  // bound), latest update first: waiting, the post records (an array of DMPersonalSpace
  // objects); otherwise nil, and the rows arrive as the broadcast of `type`.
  base::Value searchLeaveMessagListByUserId(const std::string& userId, int type, bool wait);
};
