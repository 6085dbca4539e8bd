/*
 * Creates the topic table and reads the stored topics, latest time first.
 */
#include "TabrinCampusDatabase/DAO/TopicDAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"
#include "UI/Main/Model/DMTopic.h"

bool TopicDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

base::Value TopicDAO::searchTopicWihtType(int type, bool wait) {
  const base::Value rows = searchWithSQL("select * from  _space_topic   order by   _space_topic_time  DESC ", type, wait);
  // A wait that finds no topics gives nil, not an empty array, so its result looks the same as
  // that of a call without wait.
  if (!wait || rows.count() == 0) return {};
  base::Value records = base::Value::array();
  for (auto& record : DMTopic::convertFromDBDicArr(rows)) records.append(base::Value(record));
  return records;
}
