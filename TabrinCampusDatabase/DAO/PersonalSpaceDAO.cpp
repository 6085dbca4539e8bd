#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"
#include "UI/Space/Models/DMPersonalSpace.h"

bool PersonalSpaceDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

void PersonalSpaceDAO::deletePendingPost(const std::string& taskId) {
  update("DELETE FROM _space_personal WHERE _space_personal_message = :id", base::Value::dictionary({{"id", taskId}}),
         0, false);
}

base::Value PersonalSpaceDAO::searchLeaveMessagListByUserId(const std::string& userId, int type, bool wait) {
  const base::Value rows = searchWithSQL(
      "SELECT * FROM _space_personal WHERE _space_personal_owner = :owner AND "
      "_space_personal_message_type = '12' ORDER BY _space_personal_update DESC",
      base::Value::dictionary({{"owner", userId}}), type, wait);
  if (!wait) return {};
  base::Value records = base::Value::array();
  for (auto& record : DMPersonalSpace::convertFromSpaceDBDicArr(rows)) records.append(base::Value(record));
  return records;
}
