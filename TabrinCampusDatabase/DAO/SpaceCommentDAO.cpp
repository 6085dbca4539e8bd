/*
 * Creates the comment table and reads one post's comments from it, turning rows into records for a
 * caller that waits.
 */
#include "TabrinCampusDatabase/DAO/SpaceCommentDAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"
#include "UI/Space/Models/DMSpaceComments.h"

bool SpaceCommentDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

base::Value SpaceCommentDAO::searchLeaveMessageCommentByComments(const std::string& messageId, int type,
                                                                 bool wait) {
  const base::Value rows = searchWithSQL(
      "SELECT * FROM _space_comments WHERE _space_comments_message = :id ORDER BY _space_comments_time DESC",
      base::Value::dictionary({{"id", messageId}}), type, wait);
  // Nil here says nothing about whether the post has comments; a waiting caller gets an array even
  // when it holds no records.
  if (!wait) return {};
  base::Value records = base::Value::array();
  for (auto& record : DMSpaceComments::convertFromDBDicArr(rows)) records.append(base::Value(record));
  return records;
}
