// The table object of "_groups_announcement": a group's announcement pages saved from the
// server, and the text of a group's newest announcement.
#pragma once

#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class GroupAnnouncementDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_groups_announcement";
  // Reported once a saved page is stored, whatever the caller's type.
  static constexpr int kAnnouncementsSavedType = ::kTaskMsgAnnouncementsChanged;

  GroupAnnouncementDao() : BaseDAO(kTableName) {}

  // A page result of the request engine: the group id is the third path segment from the end
  // of "VxUploadModule_url" (".../group/<id>/spacemessage/2002"), the refresh flag
  // "refresh_flag".
  void saveList(const base::Value& result, int type);
  // Off the caller's thread: parses the page; on refresh deletes the group's rows first (that
  // delete reports `type` when the page is empty); saves the rows, reported as 700133.
  void saveList(const base::Value& result, int type, const std::string& groupId, bool refresh);
  // Sync: the text of the group's newest announcement; nil when it has none.
  base::Value getLastAnncouncementByGroupID(const std::string& groupId, int type);
};
