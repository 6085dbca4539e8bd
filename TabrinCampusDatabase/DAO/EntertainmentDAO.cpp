/*
 * Reads campus news from "_entertainment" by show type, category or group. Each search binds the
 * caller's value to the one name :value and waits for the rows. Only the show type searches sort
 * and limit their result; the other two return rows in no promised order.
 */
#include "TabrinCampusDatabase/DAO/EntertainmentDAO.h"

#include "Platform/Base/Format.h"

namespace {

// The key has to match :value in the statements below.
base::Value parameter(const base::Value& value) {
  return base::Value::dictionary({{"value", value}});
}

}  // namespace

base::Value EntertainmentDAO::searchNewsHead(const base::Value& showType) {
  // Both picture tests are needed, because in SQLite an empty string is not NULL.
  return searchWithSQL(
      "SELECT * FROM _entertainment WHERE _entertainment_show_type = :value AND "
      "_entertainment_image IS NOT NULL AND _entertainment_image != '' ORDER BY "
      "_entertainment_time DESC LIMIT 1",
      parameter(showType), 0, true);
}

base::Value EntertainmentDAO::searchNewsDataWithHead(const base::Value& showType) {
  // Only the constant limit is formatted into the text; the show type stays a bound parameter.
  return searchWithSQL(base::format("SELECT * FROM _entertainment WHERE _entertainment_show_type = "
                                    ":value ORDER BY _entertainment_time DESC LIMIT %d",
                                    kNewsOfShowTypeLimit),
                       parameter(showType), 0, true);
}

base::Value EntertainmentDAO::searchNewsListData(const base::Value& categoryId) {
  return searchWithSQL("SELECT * FROM _entertainment WHERE _entertainment_cid = :value",
                       parameter(categoryId), 0, true);
}

base::Value EntertainmentDAO::searchNewsListDataByGroupID(const base::Value& groupId) {
  return searchWithSQL("SELECT * FROM _entertainment WHERE _entertainment_group_id = :value",
                       parameter(groupId), 0, true);
}
