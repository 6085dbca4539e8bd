#include "TabrinCampusDatabase/DAO/AmbassadorDAO.h"

#include <string_view>

#include "Platform/Base/Format.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/Space/Models/DMPersonalSpace.h"

bool AmbassadorDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

std::string AmbassadorDAO::parentIdOfReply(const base::Value& reply) {
  return requestQueryValue(reply, "parentId").value_or(std::string());
}

base::Value AmbassadorDAO::rowsOfReply(const base::Value& reply, const std::string& parentId) {
  constexpr std::string_view kPersonal = "_space_personal_";
  base::Value rows = base::Value::array();
  if (auto parsed = DMPersonalSpace::parseSpace(reply).arrayRef()) {
    for (const base::Value& entry : parsed->items()) {
      base::Value row = base::Value::dictionary();
      entry.forEachEntry([&](std::string_view key, const base::Value& value) {
        if (key.starts_with(kPersonal)) {
          row.set(base::format("_space_ambassador_%@", std::string(key.substr(kPersonal.size()))), value);
        } else if (!key.starts_with("_space_ambassador_")) {
          // A key of the server's message that names one of this table's own columns would
          // fill it with whatever the server sent there (the round an object): only the
          // mapped fields fill the table's columns.
          row.set(key, value);
        }
      });
      row.set("_space_ambassador_parentId", parentId);
      if (const base::Value kept = row["_space_ambassador_round"]; kept.isPresent() && !kept.isString()) {
        row.removeKey("_space_ambassador_round");
      }
      // The round as the server's post names it; a post without one is stored without.
      const base::Value round = entry.valueForKeyPath(base::format("messageInfo.%d", kRoundInfoType));
      if (round.isPresent() && !round.isDictionary() && !round.isArray()) row.set("_space_ambassador_round", base::Value(round.stringValue()));
      rows.append(row);
    }
  }
  return rows;
}

void AmbassadorDAO::saveList(const base::Value& reply, int type, bool /*wait*/) {
  // Both writes are queued, in order, whatever the caller asks: the delete always runs before
  // the insert, and a read queued after the broadcast sees the new rows.
  const std::string parentId = parentIdOfReply(reply);
  deleteByParam(base::Value::dictionary({{"_space_ambassador_parentId", parentId}}), 0, false);
  save(rowsOfReply(reply, parentId), type, false);
}

base::Value AmbassadorDAO::searchWityType(int type, const std::string& parentId, bool wait) {
  const base::Value rows = searchWithSQL(
      "SELECT * FROM _space_ambassador WHERE _space_ambassador_parentId = :parent "
      "ORDER BY CAST(_space_ambassador_message AS INTEGER) DESC",
      base::Value::dictionary({{"parent", parentId}}), type, wait);
  if (!wait) return {};
  base::Value records = base::Value::array();
  for (auto& record : DMAmbassador::convertFromSpaceDBDicArr(rows)) records.append(base::Value(record));
  return records;
}
