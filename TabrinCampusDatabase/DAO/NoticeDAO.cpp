#include "TabrinCampusDatabase/DAO/NoticeDAO.h"

#include "TabrinFoundation/Session/CampusSingleton.h"

base::Value NoticeDAO::getNoticeCount() {
  return searchWithSQL(
      "SELECT count(_notice_notice_id) FROM _notice WHERE _notice_current_user_id = :user AND "
      "_notice_read = 0",
      base::Value::dictionary({{"user", base::Value(CampusSingleton::sharedInstance()->currentUserID())}}),
      0, true);
}

void NoticeDAO::saveNoticeList(const base::Value& list, int type) {
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  base::Value rows = base::Value::array();
  if (auto items = list.arrayRef()) {
    for (const auto& item : items->items()) {
      if (!item.isDictionary() || item["id"].stringValue().empty()) continue;
      const base::Value message = item["message"].isPresent() ? item["message"] : item["title"];
      base::Value row = base::Value::dictionary({
          {"_notice_notice_id", base::Value(item["id"].stringValue())},
          {"_notice_current_user_id", base::Value(user)},
          {"_notice_read", base::Value(0)},
      });
      CampusSingleton::addObject(message, "_notice_message", row);
      CampusSingleton::addObject(item["time"], "_notice_time", row);
      CampusSingleton::addObject(item["type"], "_notice_type", row);
      CampusSingleton::addObject(item["user_id"], "_notice_user_id", row);
      CampusSingleton::addObject(item["name"], "_notice_name", row);
      CampusSingleton::addObject(item["avatar"], "_notice_avatar", row);
      rows.append(row);
    }
  }
  save(rows, type, false);
}

base::Value NoticeDAO::searchNoticeList() {
  return searchWithSQL(
      "SELECT * FROM _notice WHERE _notice_current_user_id = :user ORDER BY _notice_time DESC",
      base::Value::dictionary({{"user", base::Value(CampusSingleton::sharedInstance()->currentUserID())}}),
      0, true);
}
