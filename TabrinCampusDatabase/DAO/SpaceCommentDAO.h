// The table object of "_space_comments": the comments of posts of every space (key: the
// comment id). The personal-space plug-in creates the table when the database opens.
#pragma once

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class SpaceCommentDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_space_comments";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _space_comments(_space_comments_id TEXT PRIMARY KEY, "
      "_space_comments_message TEXT, _space_comments_content_message TEXT, "
      "_space_comments_avatar TEXT, _space_comments_publisher TEXT, _space_comments_name TEXT, "
      "_space_comments_verified TEXT, _space_comments_time TEXT, _space_comments_attachment TEXT, "
      "_space_comments_reply_userid TEXT, _space_comments_reply_username TEXT, "
      "_space_comments_status INTEGER, _space_comments_special_emo TEXT, "
      "_space_comments_floor TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT)";

  SpaceCommentDAO() : BaseDAO(kTableName) {}

  static bool createTable(TFDatabase& db);

  // The post's comments, latest time first (the id is bound): waiting, the records (an array
  // of DMSpaceComments objects); otherwise nil, and the rows arrive as the broadcast of `type`.
  base::Value searchLeaveMessageCommentByComments(const std::string& messageId, int type, bool wait);
};
