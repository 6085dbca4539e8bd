/*
 * Reads the current user's notices: an unread count, and a list limited to one type.
 */
#include "TabrinCampusDatabase/DAO/NoticeDAO.h"

#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

base::Value currentUserParam() {
  return base::Value::dictionary(
      {{"user", base::Value(CampusSingleton::sharedInstance()->currentUserID())}});
}

}  // namespace

// Counts every notice type, not just the listed one. The result key is the text of the expression,
// so rewording the count() would rename it.
base::Value NoticeDAO::getNoticeCount() {
  return searchWithSQL(
      "SELECT count(_notice_notice_id) FROM _notice WHERE _notice_current_user_id = :user AND "
      "_notice_read = 0",
      currentUserParam(), 0, true);
}

base::Value NoticeDAO::searchNoticeList() {
  base::Value param = currentUserParam();
  param.set("type", kListedNoticeType);
  return searchWithSQL(
      "SELECT * FROM _notice WHERE _notice_current_user_id = :user AND _notice_type = :type "
      "ORDER BY _notice_time DESC",
      param, 0, true);
}
