// The table object of "_notice".
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class NoticeDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_notice";
  NoticeDAO() : BaseDAO(kTableName) {}

  // Sync: one row holding, under "count(_notice_notice_id)", the current user's unread
  // notices.
  base::Value getNoticeCount();

  // Stores the notices of a server list ({"id", "title" or "message", "time", "type",
  // "user_id", "name", "avatar"}) as unread rows of the current user, replacing rows with the
  // same id; asynchronous, `type` reported when done. Entries without an id are skipped.
  void saveNoticeList(const base::Value& list, int type);
  // Sync: the current user's notices, newest first.
  base::Value searchNoticeList();
};
