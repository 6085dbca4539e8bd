// The table object of the notices "_notice".
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class NoticeDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_notice";
  // The class of notice the reminders list shows.
  static constexpr int kListedNoticeType = 111;

  NoticeDAO() : BaseDAO(kTableName) {}

  // Sync: one row holding, under "count(_notice_notice_id)", the current user's unread
  // notices.
  base::Value getNoticeCount();
  // Sync: the current user's notices of the listed class, newest first.
  base::Value searchNoticeList();
};
