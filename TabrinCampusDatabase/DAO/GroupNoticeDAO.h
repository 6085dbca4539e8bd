// The table object of "_group_notice". Besides the generic operations it keeps the reads of the
// notice list: a user's notices are folded per sender, kind and object data (repeats of one
// request or invitation count once), and each fold shows its newest row, picked explicitly by a
// window over the fold rather than by whatever row a bare GROUP BY happens to keep. The unread
// count counts over the same picks, so the badge and the list agree.
//
// Read marks and deletions name a notice id and act on its whole fold, with the ids bound.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class GroupNoticeDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_group_notice";

  GroupNoticeDAO() : BaseDAO(kTableName) {}

  // The SELECT of the newest row of every fold of the user bound as ":user", newest first. It
  // reads nothing else, so a caller can prepare it once.
  static std::string newestOfEachFoldSQL();

  // The current user's folded notices (row dictionaries, newest first); synchronous.
  base::Value newestOfEachFold();
  // How many of the current user's folds have an unread newest row; synchronous.
  int unreadFoldCount();
  // The ids of the current user's notices in the fold of `noticeId` (empty for an unknown id).
  base::Value idsInFoldOf(const std::string& noticeId);
  // Marks read, or deletes, the given notices; `type` is broadcast once written. False when
  // there is nothing to change.
  bool markRead(const base::Value& ids, int type);
  bool remove(const base::Value& ids, int type);

 private:
  bool changeIds(const char* statement, const base::Value& ids, int type);
};
