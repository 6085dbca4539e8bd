/*
 * Deletes the storage entry dropped on the bin, either from the phone's disk or through a request
 * to the server. Settled phone files are removed at once and followed by a new scan. Cloud ids go
 * out in one request: saveToDataBase marks their rows "2", then success deletes the rows and
 * failure sets them back to "0". A cloud folder with transfers running inside it is first kept in
 * a shared slot, and deleteSyncFileAfterConfirm takes it from there once the user agrees.
 */
#include "UI/Storage/Handlers/DeleteSyncFileHandler.h"

#include <set>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "UI/Storage/CloudStorageExtension.h"
#include "UI/Storage/DAO/MD5DAO.h"
#include "UI/Storage/DAO/SyncFileDAO.h"
#include "UI/Storage/Handlers/DownloadSyncFileHandler.h"
#include "UI/Storage/Handlers/SyncFileHandler.h"
#include "UI/Storage/Models/DMSyncFile.h"

BASE_REGISTER_CLASS(DeleteSyncFileHandler, ResourceHandler)

namespace delete_sync_file {

// With this kind a folder goes together with what it holds. With another kind only the files of
// that kind go, and the folders stay.
constexpr int kKindAll = 2;
// A server tree deeper than this is not walked further (a listing can make a folder its own
// ancestor).
constexpr int kMaxDepth = 64;

// There is a single slot, so a second folder that needs confirming replaces the first.
struct WaitingDelete {
  base::Value row;
  int kind = 0;
};

// The cloud-folder delete waiting for the user's confirmation (main thread only).
WaitingDelete& waiting() {
  // Allocated once and never freed, so the slot stays valid while the program shuts down.
  static WaitingDelete* shared = new WaitingDelete();
  return *shared;
}

bool isFolder(const base::Value& row) { return row[DMSyncFile::kType].intValue() == DMSyncFile::kKindFolder; }
// Built-in folders have the low ids. They can be emptied but are never put on a delete list
// themselves.
bool isUserFolder(const base::Value& row) { return row[DMSyncFile::kFileId].intValue() > DMSyncFile::kHighestBuiltInFolderId; }
std::string statusText(const base::Value& row) { return row[DMSyncFile::kStatus].stringValue(); }

// Ties the two messages to this class at program start. Each message gets a fresh handler, which
// is why the folder waiting for confirmation cannot live in a member.
BASE_REGISTER_AT_START([] {
  CloudStorageExtension::addWork(kTaskMsgDeleteSyncFile, [](int type, const base::Value& arg) {
    if (arg.isArray()) base::make<DeleteSyncFileHandler>()->deleteSyncFile(arg, type);
    return base::Value();
  });
  CloudStorageExtension::addWork(kTaskMsgDeleteConfirmedSyncFile, [](int, const base::Value&) {
    base::make<DeleteSyncFileHandler>()->deleteSyncFileAfterConfirm();
    return base::Value();
  });
  return true;
}());

}  // namespace delete_sync_file

DeleteSyncFileHandler::DeleteSyncFileHandler()
    : fileDao_(std::make_shared<SyncFileDAO>()), md5Dao_(std::make_shared<MD5DAO>()) {
  setCommand("PUT");
  setUrl(ApiURL::user("/file/delete"));
}

DeleteSyncFileHandler::~DeleteSyncFileHandler() = default;

void DeleteSyncFileHandler::setDeleteFile(base::Value row, int kind) {
  delete_sync_file::waiting() = {std::move(row), kind};
}

base::Value DeleteSyncFileHandler::deleteFile() { return delete_sync_file::waiting().row; }

// ---- a tile dropped on the bin ----

void DeleteSyncFileHandler::deleteSyncFile(const base::Value& arg, int type) {
  // The argument is [row, kind]. The cases are tested in a fixed order: a failed task on either
  // side, then a phone row, a cloud folder and last a single cloud file.
  const base::Value row = arg[0];
  const int kind = arg[1].intValue();
  if (!row.isDictionary()) return;
  const std::string fileId = row[DMSyncFile::kFileId].stringValue();

  // A failed task's row was never on the server: it goes locally only.
  if (row[DMSyncFile::kStatus].intValue() > 200) {
    fileDao_->deleteByPrimeKey(base::Value(fileId), kTaskMsgSyncFilesChanged, false);
    return;
  }

  if (row[DMSyncFile::kLocate].stringValue() == "local") {
    // A file, or a folder shown with all kinds, is removed as one path.
    if (kind == delete_sync_file::kKindAll || !delete_sync_file::isFolder(row)) {
      deleteSingleLocalFile(row);
    } else {
      // Only the settled files of the kind shown, at any depth; the folders stay.
      base::Value files = base::Value::array();
      // The starting folder counts as seen, so a folder that leads back to it does not start the
      // walk again.
      std::set<std::string> seen{fileId};
      std::vector<std::pair<std::string, int>> folders{{fileId, 0}};
      while (!folders.empty()) {
        const auto [folderId, depth] = folders.back();
        folders.pop_back();
        // Files still being downloaded have status 3 and are not matched, so deleting by kind
        // leaves running downloads alone.
        base::Value inside = fileDao_->searchWithSQL(
            "SELECT * FROM _sync_files WHERE _sync_files_parent_id = :parent AND _sync_files_locate = 'local' "
            "AND _sync_files_user_id = :user AND (_sync_files_status IS NULL OR _sync_files_status = '0' "
            "OR _sync_files_status = '') ORDER BY _sync_files_file_id",
            base::Value::dictionary(
                {{"parent", folderId}, {"user", CampusSingleton::sharedInstance()->currentUserID()}}),
            0, true);
        for (std::size_t i = 0; i < inside.count(); ++i) {
          const base::Value child = inside[i];
          if (delete_sync_file::isFolder(child)) {
            // The starting folder has depth 0. A folder at depth 63 still adds its sub-folders at
            // depth 64; those are read for files, but nothing below them is.
            if (depth < delete_sync_file::kMaxDepth && seen.insert(child[DMSyncFile::kFileId].stringValue()).second) {
              folders.emplace_back(child[DMSyncFile::kFileId].stringValue(), depth + 1);
            }
          } else if (child[DMSyncFile::kType].intValue() == kind) {
            files.append(child);
          }
        }
      }
      for (std::size_t i = 0; i < files.count(); ++i) deleteSingleLocalFile(files[i]);
    }
    // Started after the removals, so the scan sees the disk as the delete left it.
    base::make<SyncFileHandler>()->ScanLocalFiles();
    return;
  }

  if (delete_sync_file::isFolder(row)) {
    // One running upload ("1") or download ("102") anywhere in the folder puts off the whole
    // delete. Up to that point nothing has been cancelled, marked or sent, so a user who declines
    // loses nothing.
    const base::Value collected = collectFolder(row, kind);
    for (std::size_t i = 0; i < collected.count(); ++i) {
      const std::string status = delete_sync_file::statusText(collected[i]);
      if (status == "1" || status == "102") {
        // The folder must be in the slot before the controllers are asked, because the
        // confirmation message carries no row.
        setDeleteFile(row, kind);
        Global::sendMessageToControllers(kTaskMsgDeleteNeedsConfirm, 0, base::Value());
        return;
      }
    }
    // Rows already on their way out ("2") or never on the server (above 200) are not sent.
    base::Value ids = base::Value::array();
    for (std::size_t i = 0; i < collected.count(); ++i) {
      // Rows in transfer have been ruled out above. Of the statuses "0", "2" and "404", only the
      // first is sent.
      if (collected[i][DMSyncFile::kStatus].intValue() == 0) ids.append(collected[i][DMSyncFile::kFileId]);
    }
    sendDelete(ids, type);
    return;
  }

  const int status = row[DMSyncFile::kStatus].intValue();
  if (status == 1) {
    // An upload on its way: cancelled, and its placeholder goes.
    OutboxRunner::sharedInstance()->cancelUploadJob(fileId);
    fileDao_->deleteByPrimeKey(base::Value(fileId), kTaskMsgSyncFilesChanged, false);
    return;
  }
  // The result is not needed: for a download it is false, meaning that the cloud file itself must
  // still be deleted on the server.
  if (status == 102) cancelTransferOf(row);
  sendDelete(base::Value::array({base::Value(fileId)}), type);
}

void DeleteSyncFileHandler::deleteSyncFileAfterConfirm() {
  const delete_sync_file::WaitingDelete pending = delete_sync_file::waiting();
  // The slot is emptied before the work starts, so a second confirmation finds nothing to delete.
  delete_sync_file::waiting() = {};
  if (!pending.row.isDictionary()) {
    TLOG_DEBUG("delete confirmed with no folder waiting");
    return;
  }
  TLOG_DEBUG("delete after confirm!");
  // The folder is read again, since transfers may have ended or begun while the question was open.
  const base::Value collected = collectFolder(pending.row, pending.kind);
  base::Value uploads = base::Value::array();
  for (std::size_t i = 0; i < collected.count(); ++i) {
    if (delete_sync_file::statusText(collected[i]) == "1") uploads.append(collected[i]);
  }
  if (uploads.count() > 0) TLOG_DEBUG("upload array :%@", uploads);

  base::Value ids = base::Value::array();
  bool removedPlaceholders = false;
  for (std::size_t i = 0; i < collected.count(); ++i) {
    const base::Value row = collected[i];
    // With the statuses "1", "102", "2" and "0", the first row is cancelled and dropped, the
    // second has its download stopped and is sent, the third is passed over and the fourth is
    // sent. The statuses are those read before the cancelling.
    if (cancelTransferOf(row)) {
      removedPlaceholders = true;
      continue;
    }
    const int status = row[DMSyncFile::kStatus].intValue();
    if (status == 0 || status == 102) ids.append(row[DMSyncFile::kFileId]);
  }
  // The placeholders were deleted without a broadcast. When no request follows, no answer will
  // announce the change either, so it is announced here.
  if (ids.count() == 0 && removedPlaceholders) {
    Global::sendMessageToControllers(kTaskMsgSyncFilesChanged, 0, base::Value());
  }
  sendDelete(ids, kTaskMsgDeleteSyncFile);
}

// Stops the transfer of a row, if it has one. True means that the row was an upload's placeholder
// and is being deleted, so its id must not be sent; false leaves the row to the caller.
bool DeleteSyncFileHandler::cancelTransferOf(const base::Value& row) {
  const std::string status = delete_sync_file::statusText(row);
  const std::string fileId = row[DMSyncFile::kFileId].stringValue();
  if (status == "1") {
    OutboxRunner::sharedInstance()->cancelUploadJob(fileId);
    fileDao_->deleteByPrimeKey(base::Value(fileId), 0, false);
    return true;
  }
  if (status == "102") {
    // The cloud row stays (it is sent with "2"); its downloads stop, and their placeholders
    // on the phone side would otherwise wait for ever.
    const std::string uri = row[DMSyncFile::kUri].stringValue();
    if (!uri.empty()) {
      OutboxRunner::sharedInstance()->cancelDownloadJob(uri);
      // A download is tied to its cloud row by the uri. Its placeholder on the phone side has the
      // same uri and status "3", and more than one may exist.
      base::Value placeholders =
          fileDao_->search(base::Value::dictionary(
                               {{DMSyncFile::kUri, uri}, {DMSyncFile::kLocate, "local"}, {DMSyncFile::kStatus, "3"}}),
                           0, true);
      auto download = base::make<DownloadSyncFileHandler>();
      for (std::size_t i = 0; i < placeholders.count(); ++i) {
        const std::string taskId = placeholders[i][DMSyncFile::kFileId].stringValue();
        // Called before the placeholder's delete is queued, so this call does not come after the
        // row it names has been removed.
        download->setCloudFileStatusWith(taskId);
        fileDao_->deleteByPrimeKey(base::Value(taskId), 0, false);
      }
    }
  }
  return false;
}

base::Value DeleteSyncFileHandler::collectFolder(const base::Value& folder, int kind) {
  base::Value list = base::Value::array();
  // The folder comes first, ahead of its contents. For a built-in folder, or for a single kind,
  // only what lies inside is collected.
  if (kind == delete_sync_file::kKindAll && delete_sync_file::isUserFolder(folder)) list.append(folder);
  getFilesFromParentId(folder[DMSyncFile::kFileId].stringValue(), list, kind);
  return list;
}

// The list is passed by value but shares its array with the caller's: collectFolder returns its
// own variable and counts on the rows appended here.
void DeleteSyncFileHandler::getFilesFromParentId(const std::string& parentId, base::Value list, int kind) {
  // Depth first with an explicit stack, each folder once: a server listing may put a folder
  // inside itself.
  struct Frame {
    base::Value rows;
    std::size_t next = 0;
  };
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  auto childrenOf = [&](const std::string& id) {
    return fileDao_->searchWithSQL(
        "SELECT * FROM _sync_files WHERE _sync_files_parent_id = :parent AND _sync_files_user_id = :user AND "
        "(_sync_files_locate IS NULL OR _sync_files_locate = 'cloud') ORDER BY _sync_files_file_id",
        base::Value::dictionary({{"parent", id}, {"user", user}}), 0, true);
  };
  std::set<std::string> seen{parentId};
  std::vector<Frame> stack;
  stack.push_back({childrenOf(parentId), 0});
  while (!stack.empty()) {
    // This reference is good only until the next push_back, which may move the frames. The row is
    // therefore taken out and the position advanced before a sub-folder is pushed, and the frame
    // is not touched after that.
    Frame& frame = stack.back();
    if (frame.next >= frame.rows.count()) {
      stack.pop_back();
      continue;
    }
    const base::Value row = frame.rows[frame.next++];
    if (!delete_sync_file::isFolder(row)) {
      if (kind == delete_sync_file::kKindAll || row[DMSyncFile::kType].intValue() == kind) list.append(row);
      continue;
    }
    const std::string id = row[DMSyncFile::kFileId].stringValue();
    // A folder met a second time is neither listed nor opened again, which ends a walk round a
    // loop.
    if (!seen.insert(id).second) continue;
    if (kind == delete_sync_file::kKindAll && delete_sync_file::isUserFolder(row)) list.append(row);
    // The starting folder is the first frame, so at most 64 are open at once. A folder found at
    // the limit is still listed above, but its contents are not read.
    if (static_cast<int>(stack.size()) < delete_sync_file::kMaxDepth) stack.push_back({childrenOf(id), 0});
  }
}

void DeleteSyncFileHandler::deleteSingleLocalFile(const base::Value& row) {
  const std::string fileId = row[DMSyncFile::kFileId].stringValue();
  // Must be tested before the path is used: a running download has its own way out, and the disk
  // branch below is for settled files.
  if (row[DMSyncFile::kStatus].intValue() == 3) {
    // A download on its way: the task stops and its placeholder goes; the disk is untouched.
    OutboxRunner::sharedInstance()->cancelDownloadJobWithTaskId(fileId);
    base::make<DownloadSyncFileHandler>()->setCloudFileStatusWith(fileId);
    fileDao_->deleteByPrimeKey(base::Value(fileId), kTaskMsgSyncFilesChanged, false);
    return;
  }
  const std::string path = row[DMSyncFile::kLocalUri].stringValue();
  // Only what lies inside the phone side's folder is ever removed.
  if (!DMSyncFile::isInsideDocuments(path)) {
    TLOG_WARN("phone delete refused outside the documents folder: %@", path);
    return;
  }
  // The records of the files removed no longer describe anything on the phone.
  DownloadSyncFileHandler::dropLocalRecordsOf(path);
  // The inner paths come from the disk, so they have to be read before removeItem. Afterwards
  // there would be nothing to enumerate, and the records of the inner files would stay behind.
  if (base::FileUtil::isDirectory(path)) {
    for (const auto& inner : base::FileUtil::enumerate(path))
      DownloadSyncFileHandler::dropLocalRecordsOf(path + "/" + inner);
  }
  base::FileUtil::removeItem(path);
}

// ---- the request ----

void DeleteSyncFileHandler::sendDelete(const base::Value& ids, int type) {
  // Callers may filter out every id, and an empty list must not become a request.
  if (ids.count() == 0) return;
  handleCommonResource(ids, type);
}

// The resource is the array of file ids. Status "2" keeps a later folder delete from sending the
// same row again, and the answer to the request ends that state.
void DeleteSyncFileHandler::saveToDataBase(const base::Value& resource, int) {
  for (std::size_t i = 0; i < resource.count(); ++i) {
    fileDao_->updateByPrimeKeyValue(base::Value::dictionary({{DMSyncFile::kStatus, "2"}}), resource[i], 0, false);
  }
}

base::Value DeleteSyncFileHandler::generateJson(const base::Value& resource) {
  return base::Value(base::Json::write(GenerateJson::generateDeleteJsonByFileId(resource)));
}

void DeleteSyncFileHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  // Set after the base class has filled in the task, so that this table name is the one that
  // stands.
  task.tableName = DMSyncFile::kTableName;
}

// Reads the ids back out of a request body.
// {"idList":[{"server":"57"},{"server":58},{"server":""}]} gives "57" and "58": the number becomes
// text, as the key column holds text, and the empty id is skipped. A body without an idList array
// gives an empty list.
base::Value DeleteSyncFileHandler::idsOfDeleteBody(const std::string& json) {
  base::Value ids = base::Value::array();
  const base::Value body = base::Json::parse(json);
  const base::Value list = body["idList"];
  if (!list.isArray()) return ids;
  for (std::size_t i = 0; i < list.count(); ++i) {
    const base::Value server = list[i]["server"];
    if (server.isString() && !server.string().empty()) {
      ids.append(server);
    } else if (server.isInteger()) {
      ids.append(base::Value(server.stringValue()));
    }
  }
  return ids;
}

// The ids are taken from the stored request and not from the handler's memory, so the handler that
// gets the answer need not be the one that sent it. If the task has several jobs, the last one
// counts; with no task id or no job the list is empty.
base::Value DeleteSyncFileHandler::idsOfTask(const std::string& taskId) {
  if (taskId.empty()) return base::Value::array();
  const base::Value jobs = jobDao->searchJobsOfTask(taskId);
  if (jobs.count() == 0) return base::Value::array();
  return idsOfDeleteBody(jobs[jobs.count() - 1][JobInfoEntity::kColJson].stringValue());
}

void DeleteSyncFileHandler::sentTaskSuccessed(const base::Value& result, int) {
  const base::Value ids = idsOfTask(getTaskId(result));
  for (std::size_t i = 0; i < ids.count(); ++i) {
    // Only the last write broadcasts. Three ids are deleted with the types 0, 0 and
    // kTaskMsgSyncFilesChanged, so the lists are told once, after the whole batch.
    const bool last = i + 1 == ids.count();
    fileDao_->deleteByPrimeKey(ids[i], last ? kTaskMsgSyncFilesChanged : 0, false);
  }
}

void DeleteSyncFileHandler::sentTaskFailedwithData(const base::Value& result, int type) {
  TLOG_WARN("send task Failed . messagetype:%d", type);
  const base::Value ids = idsOfTask(getTaskId(result));
  for (std::size_t i = 0; i < ids.count(); ++i) {
    const bool last = i + 1 == ids.count();
    // Back at "0" the rows count as settled and can be deleted again. This also suits a row that
    // was at "102" before, because its download was cancelled before the request was made.
    fileDao_->updateByPrimeKeyValue(base::Value::dictionary({{DMSyncFile::kStatus, "0"}}), ids[i],
                                    last ? kTaskMsgSyncFilesChanged : 0, false);
  }
}
