#include "TabrinCampusDatabase/DAO/AmbassadorDAO.h"

#include <string_view>

#include "Platform/Base/Format.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "UI/Space/Models/DMPersonalSpace.h"

bool AmbassadorDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

void AmbassadorDAO::saveList(const base::Value& reply, int type, bool wait) {
  const std::string url = reply["VxUploadModule_url"].stringValue();
  const std::size_t equals = url.rfind('=');
  const std::string parentId = equals == std::string::npos ? std::string() : url.substr(equals + 1);
  deleteByParam(base::Value::dictionary({{"_space_ambassador_parentId", parentId}}), 0, wait);
  constexpr std::string_view kPersonal = "_space_personal_";
  base::Value rows = base::Value::array();
  if (auto parsed = DMPersonalSpace::parseSpace(reply).arrayRef()) {
    for (const base::Value& entry : parsed->items()) {
      base::Value row = base::Value::dictionary();
      entry.forEachEntry([&](std::string_view key, const base::Value& value) {
        if (key.starts_with(kPersonal)) {
          row.set(base::format("_space_ambassador_%@", std::string(key.substr(kPersonal.size()))), value);
        } else {
          row.set(key, value);
        }
      });
      row.set("_space_ambassador_parentId", parentId);
      rows.append(row);
    }
  }
  save(rows, type, wait);
}

base::Value AmbassadorDAO::searchWityType(int type, const std::string& parentId, bool wait) {
  const base::Value rows = searchWithSQL(
      "SELECT * FROM _space_ambassador WHERE _space_ambassador_parentId = :parent "
      "ORDER BY _space_ambassador_message DESC",
      base::Value::dictionary({{"parent", parentId}}), type, wait);
  if (!wait) return {};
  base::Value records = base::Value::array();
  for (auto& record : DMAmbassador::convertFromSpaceDBDicArr(rows)) records.append(base::Value(record));
  return records;
}
