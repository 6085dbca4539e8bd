// The table object of "_space_ambassador": the entries of photo contests, kept per contest
// post (the parent; key: message id and owner). The personal-space plug-in creates
// the table when the database opens.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class AmbassadorDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_space_ambassador";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _space_ambassador(_space_ambassador_message TEXT, "
      "_space_ambassador_owner TEXT, _space_ambassador_publisher TEXT, _space_ambassador_name TEXT, "
      "_space_ambassador_avatar TEXT, _space_ambassador_content TEXT, _space_ambassador_time TEXT, "
      "_space_ambassador_update TEXT, _space_ambassador_month TEXT, "
      "_space_ambassador_comment_count TEXT, _space_ambassador_commendation_count TEXT, "
      "_space_ambassador_share_count TEXT, _space_ambassador_attachment TEXT, "
      "_space_ambassador_isShared INTEGER, _space_ambassador_home TEXT, "
      "_space_ambassador_status INTEGER, _space_ambassador_special_emo TEXT, "
      "_space_ambassador_message_type TEXT, _space_ambassador_space_type TEXT, "
      "_space_ambassador_messageInfo TEXT, _space_ambassador_share_message TEXT, "
      "_space_ambassador_share_flage TEXT, _space_ambassador_extend_info TEXT, "
      "_space_ambassador_conteType TEXT, _space_ambassador_parentId TEXT, "
      "_space_ambassador_round TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT, "
      "PRIMARY KEY (_space_ambassador_message, _space_ambassador_owner))";

  AmbassadorDAO() : BaseDAO(kTableName) {}

  static bool createTable(TFDatabase& db);

  // The "messageInfo" entry of a post that names its round.
  static constexpr int kRoundInfoType = 41;

  // The parent a reply belongs to: the "parentId" value of its request's query
  // ("VxUploadModule_url"), "" when there is none.
  static std::string parentIdOfReply(const base::Value& reply);
  // The table rows of a reply's posts for `parentId`: the parsed post rows with the
  // "_space_personal_" columns renamed, the parent and the round (when the post names one).
  static base::Value rowsOfReply(const base::Value& reply, const std::string& parentId);
  // A page of entries: that parent's stored entries go, then the parsed ones are saved with the
  // parent and their round ("messageInfo" 41; none when the post has none), broadcasting
  // `type` (also for an empty page). Both writes are queued on the database queue in that
  // order; `wait` is not honoured, the call returns at once.
  void saveList(const base::Value& reply, int type, bool wait);
  // The parent's entries, the highest message id (as a number) first: waiting, the records (an
  // array of DMAmbassador objects); otherwise nil, and the rows arrive as the broadcast of `type`.
  base::Value searchWityType(int type, const std::string& parentId, bool wait);
};
