// The table object of "_sync_files", the mirror of the user's cloud tree beside the rows of
// the phone's Documents tree and the placeholders of running transfers (see DMSyncFile). The
// cloud side is the rows whose locate is "cloud" or NULL. Every query binds its values; every
// read is synchronous and answers an array of row dictionaries.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class RowList;
class TFDatabase;

class SyncFileDAO : public BaseDAO {
 public:
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _sync_files(_sync_files_file_id TEXT PRIMARY KEY,"
      "_sync_files_enterprise_id TEXT,_sync_files_disable TEXT,_sync_files_local_date TEXT,"
      "_sync_files_local_uri TEXT,_sync_files_meta_data TEXT,_sync_files_name TEXT,"
      "_sync_files_parent_id TEXT,_sync_files_type TEXT,_sync_files_update_time TEXT,"
      "_sync_files_time TEXT,_sync_files_uri TEXT,_sync_files_sub_uri TEXT,_sync_files_user_id TEXT,"
      "_sync_files_status TEXT,_sync_files_locate TEXT,_sync_files_folder_type TEXT,"
      "_extend1 TEXT,_extend2 TEXT,_extend3 TEXT)";

  // The table name, and the current user as the user the lists are read for.
  SyncFileDAO();

  // Creates the table when missing; for the plug-in's updateDBOnLaunching. True on success.
  static bool createTable(TFDatabase& db);

  // [folder id, kind] -> the cloud list of the folder for the kind (300004).
  base::Value getCloudSyncFileWithFileId(const base::Value& folderAndKind);
  // [folder id, kind] -> the phone list of the folder for the kind (300005).
  base::Value getLocalSyncFileWithFileId(const base::Value& folderAndKind);
  // The parent id of the current user's cloud row with that id (300006); nil when none.
  base::Value getCloudSyncFileParentWithFileId(const std::string& fileId);
  // Rows whose parent is the folder, of the kind, settled (status NULL or 0); any side, any user.
  base::Value getNormalSyncFileByParentId(const std::string& parentId, const std::string& kind);
  // The current user's usable cloud row ("_sync_files_disable" "false") with that id, the last
  // one read; nil when none. The upload shortcut's twin lookup.
  base::Value getUsableCloudRowWithFileId(const std::string& fileId);
  // The row with that key, any side and user; nil when none.
  base::Value getRowWithFileId(const std::string& fileId);
  // Saves a cloud listing page (replacing the rows of its ids), queued; broadcasts `type` once
  // written. A cloud folder keeps the kind it was made for where the page gives it none: no
  // listing carries a folder's kind, and the kind is what lists a new folder under its view.
  void saveListing(RowList rows, int type);
  // Deletes, queued and without a broadcast, every settled row of locate "local" (all users).
  void deleteLocalFile();
  // Sets status 0 on every row whose "_sync_files_uri" is `path`, queued; broadcasts `type`.
  void updateCloudSyncfileStateByUrl(const std::string& path, int type);
  // An upload's answer: the placeholder row `placeholderId` takes `settled` (the server's
  // columns and status "0"), queued; broadcasts `type` once written. When the answer names a
  // file id another row already holds (the server answered a form it had taken before with
  // the entry it made then), that row takes the answer instead, keeps every other value it
  // has and gains the placeholder's where it has none, and the placeholder goes: one row for
  // the server's one entry.
  void settleUpload(const std::string& placeholderId, const base::Value& settled, int type);
  // Sets the status of the row with that key, queued; broadcasts `type` (0: none).
  void setStatusOfFileId(const std::string& fileId, const std::string& status, int type);

  const std::string& userId() const { return userId_; }
  void setUserId(std::string userId) { userId_ = std::move(userId); }

 private:
  base::Value listOf(const std::string& sql, const base::Value& folderAndKind);
  std::string userId_;
};
