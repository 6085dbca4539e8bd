// The table object of "_file_md5" (see DMMD5). Every query and write is for the current user
// (the owner column), so one account's records never lead another account's uploads.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class MD5DAO : public BaseDAO {
 public:
  // A file id is recorded once per owner.
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _file_md5(_file_md5_file_id TEXT,_file_md5_md5 TEXT,"
      "_file_md5_loacate TEXT,_file_md5_local_url TEXT,_file_md5_user_id TEXT,"
      "PRIMARY KEY(_file_md5_file_id,_file_md5_user_id))";

  // The table name, and the current user as the owner.
  MD5DAO();

  // Creates the table when missing; for the plug-in's updateDBOnLaunching. True on success.
  static bool createTable(TFDatabase& db);

  // The owner's "cloud" rows whose MD5 equals the MD5 recorded for `fileId` (any locate), in
  // table order; empty when the id has no record.
  base::Value searchCloudFileFromLocalId(const std::string& fileId);
  // The owner's row of the file id; nil when none.
  base::Value rowOfFileId(const std::string& fileId);
  // Saves rows (a dictionary or an array of them) with replace, stamped with the owner.
  int saveRows(const base::Value& rows, int type, bool wait);
  // Drops the owner's row of the file id, queued, without a broadcast.
  void deleteRowOfFileId(const std::string& fileId);

  const std::string& userId() const { return userId_; }
  void setUserId(std::string userId) { userId_ = std::move(userId); }

 private:
  std::string userId_;
};
