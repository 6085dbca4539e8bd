#include "TabrinCampusDatabase/DAO/SingerActivityDao.h"

#include <string>

#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/DMPersonalSpace.h"

namespace {

constexpr const char* kSpacePrefix = "_space_personal";
constexpr const char* kTablePrefix = "_singer_activity_space";

// The kinds as bound parameters ":k0", ":k1", ... and the "IN (...)" list that names them.
std::string kindList(std::initializer_list<int> kinds, base::Value& params) {
  std::string list;
  int at = 0;
  for (int kind : kinds) {
    const std::string name = "k" + std::to_string(at++);
    params.set(name, base::Value(std::to_string(kind)));
    list += (list.empty() ? ":" : ",:") + name;
  }
  return "(" + list + ")";
}

base::Value postRecords(const base::Value& rows) {
  base::Value renamed = base::Value::array();
  rows.forEachItem([&](const base::Value& row) {
    renamed.append(CampusSingleton::relpacePrefixKeyOfDic(row, kTablePrefix, kSpacePrefix));
  });
  base::Value records = base::Value::array();
  for (auto& record : DMPersonalSpace::convertFromSpaceDBDicArr(renamed)) records.append(base::Value(record));
  return records;
}

base::Value tableRows(const base::Value& reply) {
  const base::Value parsed = DMPersonalSpace::parseSpace(reply);
  base::Value rows = base::Value::array();
  parsed.forEachItem([&](const base::Value& row) {
    rows.append(CampusSingleton::relpacePrefixKeyOfDic(row, kSpacePrefix, kTablePrefix));
  });
  return rows;
}

}  // namespace

bool SingerActivityDao::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

base::Value SingerActivityDao::searchKinds(int type, std::initializer_list<int> kinds, const std::string& owner,
                                           const std::string* publisher, bool wait) {
  base::Value params = base::Value::dictionary({{"owner", base::Value(owner)}});
  std::string sql = "SELECT * FROM _singer_activity_space WHERE _singer_activity_space_owner = :owner";
  if (publisher) {
    sql += " AND _singer_activity_space_publisher = :publisher";
    params.set("publisher", base::Value(*publisher));
  }
  sql += " AND _singer_activity_space_message_type IN " + kindList(kinds, params);
  sql += " ORDER BY _singer_activity_space_time DESC";
  const base::Value rows = searchWithSQL(sql, params, type, wait);
  if (!wait) return {};
  return postRecords(rows);
}

base::Value SingerActivityDao::searchMessage(int type, int messageType, const std::string& owner, bool wait) {
  return searchKinds(type, {messageType}, owner, nullptr, wait);
}

base::Value SingerActivityDao::searchMessage(int type, int messageType, const std::string& activityType,
                                             const std::string& publisher, bool wait) {
  return searchKinds(type, {messageType}, activityType, &publisher, wait);
}

base::Value SingerActivityDao::searchSingerBackgroundList(int type, const std::string& owner, bool wait) {
  return searchKinds(type, {kPhoto, kVideo}, owner, nullptr, wait);
}

base::Value SingerActivityDao::searchWorkList(int type, const std::string& owner, const std::string& publisher,
                                              bool wait) {
  return searchKinds(type, {kSisterPhoto, kSisterVideo, kSisterMusic}, owner, &publisher, wait);
}

base::Value SingerActivityDao::searchBackgroundList(int type, const std::string& owner, const std::string& publisher,
                                                    bool wait) {
  return searchKinds(type, {kSisterPhoto, kSisterVideo}, owner, &publisher, wait);
}

void SingerActivityDao::saveMessageList(int type, const base::Value& reply, const std::string& owner, int messageType,
                                        bool refresh) {
  const base::Value rows = tableRows(reply);
  std::string clearedOwner = owner;
  if (shouldFixOwner_) {
    // The rows say whose list this is; rows without an owner clear nothing.
    rows.forEachItem([&](const base::Value& row) {
      clearedOwner = row["owner"].isPresent() ? row["owner"].stringValue() : std::string();
    });
  }
  const bool empty = rows.count() == 0;
  if (refresh && !(shouldFixOwner_ && clearedOwner.empty() && !empty)) {
    deleteByParam(base::Value::dictionary({{"_singer_activity_space_message_type", base::Value(std::to_string(messageType))},
                                           {"_singer_activity_space_owner", base::Value(clearedOwner)}}),
                  empty ? type : 0, false);
  }
  if (empty) {
    saveNothing(type, false);
    return;
  }
  save(rows, type, false);
}

void SingerActivityDao::saveKinds(int type, const base::Value& reply, std::initializer_list<int> kinds,
                                  const std::string& publisher, const std::string& owner, bool refresh) {
  const base::Value rows = tableRows(reply);
  const bool empty = rows.count() == 0;
  if (refresh) {
    base::Value params = base::Value::dictionary({{"owner", base::Value(owner)}, {"publisher", base::Value(publisher)}});
    const std::string sql =
        "DELETE FROM _singer_activity_space WHERE _singer_activity_space_owner = :owner AND "
        "_singer_activity_space_publisher = :publisher AND _singer_activity_space_message_type IN " +
        kindList(kinds, params);
    update(sql, params, empty ? type : 0, false);
  }
  if (empty) {
    saveNothing(type, false);
    return;
  }
  save(rows, type, false);
}

void SingerActivityDao::saveBackgroundList(int type, const base::Value& reply, const std::string& publisher,
                                           const std::string& owner, bool refresh) {
  saveKinds(type, reply, {kSisterPhoto, kSisterVideo}, publisher, owner, refresh);
}

void SingerActivityDao::saveWorkList(int type, const base::Value& reply, const std::string& publisher,
                                     const std::string& owner, bool refresh) {
  saveKinds(type, reply, {kSisterPhoto, kSisterVideo, kSisterMusic}, publisher, owner, refresh);
}
