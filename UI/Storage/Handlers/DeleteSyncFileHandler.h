// Deletes of storage tiles dropped on the recycle bin (messages 300012 and 300014).
//
// The argument of 300012 is [row, kind shown]. A phone file or folder is removed from the
// phone at once and the phone side is scanned again. A cloud file or folder is sent to the
// server in one PUT "/<user>/file/delete" listing every id to remove: under kind 2 a folder
// goes with everything in it (the folder first, then its contents depth first); under any
// other kind only the files of that kind are collected, at any depth, and no folder. Built-in
// cloud folders (ids up to 200) are never sent themselves.
//
// The rows sent keep their place with status "2" until the server confirms (then they are
// removed); a failure sets them back to "0", so nothing vanishes from the mirror while it is
// still on the server. A file being downloaded ("102") has its downloads cancelled and is sent
// like any other. A cloud folder holding a running upload or download asks the user first
// (300013); the confirmation (300014) cancels those transfers and sends the rest.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class MD5DAO;
class SyncFileDAO;

class DeleteSyncFileHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(DeleteSyncFileHandler)

 public:
  DeleteSyncFileHandler();
  ~DeleteSyncFileHandler() override;

  // Message 300012: `arg` is [row, kind number].
  void deleteSyncFile(const base::Value& arg, int type);
  // Message 300014: the waiting cloud-folder delete, after the user confirmed. Nothing waiting:
  // nothing is walked or sent.
  void deleteSyncFileAfterConfirm();

  // Appends to `list` the rows below the folder `parentId` that a delete under `kind` takes,
  // depth first in the order read: under kind 2 every row (a folder before its contents);
  // under another kind only the rows of that kind, at any depth.
  void getFilesFromParentId(const std::string& parentId, base::Value list, int kind);
  // Removes one phone item: a download placeholder ("3") has its task cancelled and its row
  // removed; anything else is removed from the disk (a folder with everything in it).
  void deleteSingleLocalFile(const base::Value& row);

  // The cloud-folder delete waiting for the user's confirmation (nil when none).
  static void setDeleteFile(base::Value row, int kind);
  static base::Value deleteFile();

  // ---- outbox steps (the resource is the array of file ids) ----
  // Marks every id's row with the pending status "2".
  void saveToDataBase(const base::Value& resource, int type) override;
  // {"idList": [...], "after": null} as JSON text.
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  // Removes the rows the stored job's body lists.
  void sentTaskSuccessed(const base::Value& result, int type) override;
  // Sets the rows the stored job's body lists back to "0".
  void sentTaskFailedwithData(const base::Value& result, int type) override;

  // The file ids of the stored delete job of a task (its body's "idList" "server" values), in
  // order; empty when the job or its body is missing or malformed.
  base::Value idsOfTask(const std::string& taskId);
  // The same from a stored body text.
  static base::Value idsOfDeleteBody(const std::string& json);

  const std::shared_ptr<SyncFileDAO>& fileDao() const { return fileDao_; }
  const std::shared_ptr<MD5DAO>& md5Dao() const { return md5Dao_; }

 private:
  // Collects the rows a cloud-folder delete takes (the folder itself first when it is a user
  // folder and the kind is 2).
  base::Value collectFolder(const base::Value& folder, int kind);
  // Cancels a running upload or download of a collected row and removes its row; true when
  // the row was a transfer placeholder that is not to be sent.
  bool cancelTransferOf(const base::Value& row);
  // Queues the delete of the ids (nothing for an empty list).
  void sendDelete(const base::Value& ids, int type);

  std::shared_ptr<SyncFileDAO> fileDao_;
  std::shared_ptr<MD5DAO> md5Dao_;
};
