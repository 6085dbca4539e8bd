#include "TabrinCampusDatabase/DAO/CreditsTitleDAO.h"

#include "Platform/Base/Format.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

// {"user", "low", "high"}, or nil when the range has no two values.
base::Value rangeParams(const base::Value& range) {
  if (!range.isArray() || range.count() < 2) return {};
  return base::Value::dictionary(
      {{"user", base::Value(CampusSingleton::signedInUserID())}, {"low", range[0]}, {"high", range[1]}});
}

int countOf(const base::Value& rows) { return rows[0]["n"].intValue(); }

}  // namespace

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
