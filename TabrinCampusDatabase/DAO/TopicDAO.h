// The table object of "_space_topic", the topics of the home feed (key: message id and owner).
// The table belongs to the personal-space plug-in, which creates it when the database opens by
// calling createTable().
#pragma once

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class TopicDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_space_topic";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _space_topic(_space_topic_message TEXT, "
      "_space_topic_owner TEXT, _space_topic_publisher TEXT, _space_topic_name TEXT, "
      "_space_topic_avatar TEXT, _space_topic_title TEXT, _space_topic_content TEXT, "
      "_space_topic_coverId TEXT, _space_topic_time TEXT, _space_topic_update TEXT, "
      "_space_topic_month TEXT, _space_topic_comment_count TEXT, "
      "_space_topic_commendation_count TEXT, _space_topic_share_count TEXT, "
      "_space_topic_attachment TEXT, _space_topic_isShared INTEGER, _space_topic_home TEXT, "
      "_space_topic_status INTEGER, _space_topic_special_emo TEXT, "
      "_space_topic_message_type TEXT, _space_topic_space_type TEXT, "
      "_space_topic_messageInfo TEXT, _space_topic_extend_info TEXT, "
      "_space_topic_conteType TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT, "
      "PRIMARY KEY (_space_topic_message, _space_topic_owner))";

  TopicDAO() : BaseDAO(kTableName) {}

  // Creates the table when missing; for a plug-in's updateDBOnLaunching. True on success.
  static bool createTable(TFDatabase& db);

  // Every topic, latest time first: waiting, the topic records (an array of DMTopic objects),
  // nil when there are none; not waiting, always nil (the rows arrive as the broadcast of
  // `type`).
  base::Value searchTopicWihtType(int type, bool wait);
};
