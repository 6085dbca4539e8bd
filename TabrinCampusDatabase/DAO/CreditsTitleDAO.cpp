#include "TabrinCampusDatabase/DAO/CreditsTitleDAO.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS _goods(_goods_id TEXT, _goods_name TEXT, _goods_type INTEGER, "
    "_goods_src TEXT, _goods_disabled TEXT, _goods_userId TEXT, _goods_count TEXT, "
    "_extend1 TEXT, _extend2 TEXT, _extend3 TEXT, PRIMARY KEY (_goods_id, _goods_userId))";

// Whether the table exists, and whether its owner column is part of its key.
struct LiveGoods {
  bool exists = false;
  bool ownerInKey = false;
};

LiveGoods liveGoods(TFDatabase& db) {
  LiveGoods live;
  if (auto info = db.queryRows("PRAGMA table_info(_goods)").arrayRef()) {
    for (const auto& column : *info) {
      live.exists = true;
      if (column["name"].stringValue() == "_goods_userId" && column["pk"].intValue() > 0) live.ownerInKey = true;
    }
  }
  return live;
}

// The rows of a table keyed by the goods id alone were unique by id, so each keeps its owner
// and none collides under the new key.
bool rebuildWithOwnerKey(TFDatabase& db) {
  TLOG_INFO("_goods: the owner joins the key; the stored rows are carried over");
  constexpr const char* kColumns =
      "_goods_id, _goods_name, _goods_type, _goods_src, _goods_disabled, _goods_userId, "
      "_goods_count, _extend1, _extend2, _extend3";
  const bool done = db.executeUpdate("DROP TABLE IF EXISTS _goods_before_owner_key") &&
                    db.executeUpdate("ALTER TABLE _goods RENAME TO _goods_before_owner_key") &&
                    db.executeUpdate(kCreateTable) &&
                    db.executeUpdate(base::format("INSERT OR REPLACE INTO _goods(%s) SELECT %s FROM "
                                                  "_goods_before_owner_key",
                                                  kColumns, kColumns)) &&
                    db.executeUpdate("DROP TABLE _goods_before_owner_key");
  if (!done) TLOG_ERROR("goods schema: %@", db.lastErrorMessage());
  return done;
}

// {"user", "low", "high"}, or nil when the range has no two values.
base::Value rangeParams(const base::Value& range) {
  if (!range.isArray() || range.count() < 2) return {};
  return base::Value::dictionary(
      {{"user", base::Value(CampusSingleton::signedInUserID())}, {"low", range[0]}, {"high", range[1]}});
}

int countOf(const base::Value& rows) { return rows[0]["n"].intValue(); }

}  // namespace

const char* CreditsTitleDAO::createTableSQL() { return kCreateTable; }

bool CreditsTitleDAO::createTable(TFDatabase& db) {
  const LiveGoods live = liveGoods(db);
  if (live.exists && !live.ownerInKey && !rebuildWithOwnerKey(db)) return false;
  if (!db.executeUpdate(kCreateTable)) {
    TLOG_ERROR("goods schema: %@", db.lastErrorMessage());
    return false;
  }
  return liveGoods(db).ownerInKey;
}

int CreditsTitleDAO::getTitleNumberByType(int goodsType) {
  return countOf(searchWithSQL(
      "SELECT count(*) AS n FROM _goods WHERE _goods_type = :type AND _goods_userId = :user",
      base::Value::dictionary(
          {{"type", base::Value(base::format("%d", goodsType))}, {"user", base::Value(CampusSingleton::signedInUserID())}}),
      0, true));
}

int CreditsTitleDAO::getTitleNumberBetweenType(const base::Value& range) {
  const base::Value params = rangeParams(range);
  if (params.isNil()) return 0;
  return countOf(searchWithSQL(
      "SELECT count(*) AS n FROM _goods WHERE _goods_userId = :user AND _goods_type >= :low AND "
      "_goods_type <= :high",
      params, 0, true));
}

base::Value CreditsTitleDAO::getTitleBetweenType(const base::Value& range) {
  const base::Value params = rangeParams(range);
  if (params.isNil()) return base::Value::array();
  return searchWithSQL(
      "SELECT * FROM _goods WHERE _goods_userId = :user AND _goods_type >= :low AND "
      "_goods_type <= :high",
      params, 0, true);
}
