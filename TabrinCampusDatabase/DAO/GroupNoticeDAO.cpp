/*
 * Ranks the signed-in user's notices within their folds through one shared window query, from
 * which both the list and the unread count keep rank 1. Changes work on lists of ids: idsInFoldOf
 * widens one notice id to its whole fold, and markRead and remove take such a list to changeIds,
 * which binds each id.
 */
#include "TabrinCampusDatabase/DAO/GroupNoticeDAO.h"

#include "Platform/Base/Format.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

// The fold of a row: who acted, the kind and the object data. Times are milliseconds as text;
// they are compared as numbers, and the id breaks ties so the pick never depends on storage
// order.
constexpr const char* kRanked =
    "SELECT *, ROW_NUMBER() OVER (PARTITION BY _group_notice_user_id, _group_notice_type, "
    "_group_notice_object_data ORDER BY CAST(_group_notice_time AS INTEGER) DESC, _group_notice_id DESC) "
    "AS _fold_rank FROM _group_notice WHERE _group_notice_userID = :user";

// Server replies carry "read" as a JSON boolean (stored as 0/1), local marks write 'true'.
constexpr const char* kUnread =
    "(_group_notice_read IS NULL OR _group_notice_read IN ('false', '0', ''))";

}  // namespace

// The rank is tested in an outer SELECT because a window result cannot be used in the WHERE clause
// of its own query. The rows also carry the extra column "_fold_rank".
std::string GroupNoticeDAO::newestOfEachFoldSQL() {
  return base::format("SELECT * FROM (%@) WHERE _fold_rank = 1 ORDER BY CAST(_group_notice_time AS INTEGER) DESC, "
                      "_group_notice_id DESC",
                      std::string(kRanked));
}

base::Value GroupNoticeDAO::newestOfEachFold() {
  return searchWithSQL(newestOfEachFoldSQL(), CampusSingleton::userQueryParams(), 0, true);
}

// The unread test applies after the pick. A fold with an unread notice at time 100 and a read one
// at 200 counts as read, since only the one at 200 has rank 1.
int GroupNoticeDAO::unreadFoldCount() {
  const base::Value rows = searchWithSQL(
      base::format("SELECT COUNT(*) AS unread FROM (%@) WHERE _fold_rank = 1 AND %@", std::string(kRanked),
                   std::string(kUnread)),
      CampusSingleton::userQueryParams(), 0, true);
  return rows.count() > 0 ? static_cast<int>(rows[0]["unread"].intValue()) : 0;
}

base::Value GroupNoticeDAO::idsInFoldOf(const std::string& noticeId) {
  base::Value params = CampusSingleton::userQueryParams();
  params.set("id", noticeId);
  // IS also matches NULL with NULL, just as PARTITION BY puts NULLs together, so this finds the
  // same fold as the ranking. The given notice is among the results, and an id owned by another
  // user yields none.
  const base::Value rows = searchWithSQL(
      "SELECT n._group_notice_id FROM _group_notice AS n JOIN _group_notice AS given ON given._group_notice_id = :id "
      "AND given._group_notice_userID = n._group_notice_userID "
      "AND given._group_notice_type IS n._group_notice_type "
      "AND given._group_notice_user_id IS n._group_notice_user_id "
      "AND given._group_notice_object_data IS n._group_notice_object_data "
      "WHERE n._group_notice_userID = :user",
      params, 0, true);
  base::Value ids = base::Value::array();
  if (auto list = rows.arrayRef()) {
    for (const auto& row : *list) ids.append(row["_group_notice_id"]);
  }
  return ids;
}

bool GroupNoticeDAO::markRead(const base::Value& ids, int type) {
  return changeIds("UPDATE _group_notice SET _group_notice_read = 'true' WHERE _group_notice_id IN (%@)", ids, type);
}

bool GroupNoticeDAO::remove(const base::Value& ids, int type) {
  return changeIds("DELETE FROM _group_notice WHERE _group_notice_id IN (%@)", ids, type);
}

// `statement` must hold one %@, which is replaced by the placeholder list.
bool GroupNoticeDAO::changeIds(const char* statement, const base::Value& ids, int type) {
  base::Value params = base::Value::dictionary();
  std::string placeholders;
  if (auto list = ids.arrayRef()) {
    for (const auto& id : *list) {
      if (!id.isPresent() || id.isNil()) continue;
      // Numbering by the parameters bound so far leaves no gaps for skipped ids: "7", nil, "9"
      // become ":id0, :id1".
      const std::string name = base::format("id%d", static_cast<int>(params.count()));
      params.set(name, id.stringValue());
      placeholders += (placeholders.empty() ? ":" : ", :") + name;
    }
  }
  // Nothing is written here, so `type` is not reported either.
  if (placeholders.empty()) return false;
  // The update is not waited for; true means it was handed over, not that it succeeded.
  update(base::format(statement, placeholders), params, type, false);
  return true;
}
