// Downloads of cloud files into phone folders (messages 300017 and 300016).
//
// A cloud row dropped on the phone strip arrives as a download row: a copy of the cloud row
// with the target phone folder as its parent, locate "local" and status "3". Before anything
// is fetched the image cache is asked: a plain cache file for the file's download address is
// copied into place; a cache link (left by an earlier download or upload) is followed one step
// and reused only when its destination's content MD5 equals the MD5 recorded for the cloud
// file. Otherwise an outbox task with one "DOWNLOAD" job fetches it from the API host (HTTPS,
// the session's credentials; the download host serves no user's private file), at most its
// listed size.
//
// A name that already exists in the target folder is not overwritten without the user: the
// row waits (one at a time) and 300015 asks the storage screen, whose answer 300016 is either
// "keep both" (a numbered free name) or "replace".
//
// Every file that reaches the phone is recorded in "_file_md5" twice, for the current user:
// under the cloud file's id ("cloud") and under the phone copy's local id ("local").
//
// Names from the server are taken as one safe path component; a target folder whose row has
// no phone path (or is not a phone folder), or a target whose real path is outside Documents,
// refuses the download: nothing saved, nothing queued.
//
// The running-download counts are shared by all objects and used only under one lock.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class MD5DAO;
class SyncFileDAO;

class DownloadSyncFileHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(DownloadSyncFileHandler)

 public:
  // The answers of 300016: the index of the button the user chose.
  static constexpr int kAnswerKeepBoth = 1;
  static constexpr int kAnswerReplace = 2;

  // After the API base and the current user id: a cloud file's content, fetched over HTTPS
  // with the session's credentials.
  static constexpr const char* kContentPath = "/file/%@";

  DownloadSyncFileHandler();
  ~DownloadSyncFileHandler() override;

  // Message 300017: the same-name check, then the download (or the cache copy).
  void downloadFile(base::Value row, int type);
  void downloadFile(base::Value row, int type, bool checkFlag);
  // Message 300016: goes on with the waiting row. No waiting row: nothing starts.
  void DownloadAfterConfirm(int answer);
  // Reuse from the image cache, or queue the download task. The row is changed in place: its
  // file id becomes the placeholder's new UUID (or the phone copy's local id after a reuse)
  // and its "_sync_files_local_uri" the target path.
  void downloading(base::Value row, int type, bool checkFlag);

  // The path a file named `fileName` gets in the phone folder `folderId` ("0": the Documents
  // folder; otherwise the phone path of that folder's row); nullopt when the folder has no
  // path, the name cannot be one path component, or the target is outside Documents.
  std::optional<std::string> getLocalPathFromFileId(const std::string& folderId,
                                                    const std::string& fileName);
  // Copies `from` to `to`, replacing a file already at `to` (never a folder). False when
  // nothing was copied.
  static bool CopyFile(const std::string& from, const std::string& to);

  // ---- outbox steps ----
  void generateDic(const base::Value& resource) override;
  // Saves the row (with the target path) with replace, broadcasting 300003.
  void saveToDataBase(const base::Value& resource, int type) override;
  // No body.
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  // The "DOWNLOAD" job of the row's address into the target path.
  void generateMainJob(base::Value jobList, const base::Value& json, TaskEntity& task,
                       const base::Value& resource) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;

  // ---- the running-download counts ----
  // Takes a count for the cloud file and maps the task to it; the cloud row shows "102".
  void setCloudFileStatusWith(const std::string& cloudFileId, const std::string& targFileId);
  // Releases the task's count; the last one sets the cloud row back to "0". Unknown task ids
  // (a download queued in an earlier run) change nothing.
  void setCloudFileStatusWith(const std::string& taskId);
  // The cloud file a running task downloads, or "" when this run did not queue it.
  static std::string cloudFileIdOfTask(const std::string& taskId);
  // The number of downloads of the cloud file running in this run.
  static int runningDownloadsOf(const std::string& cloudFileId);

  // The first row with that file id that is not a phone row, or nil.
  base::Value getCloudFileByFileID(const std::string& fileId);
  // Gives the phone copy a thumbnail: a link to the cloud thumbnail the image cache holds,
  // else a thumbnail made from the file.
  void createOrLinkthumbFile(const base::Value& cloudRow, const std::string& localPath,
                             const std::string& localFileId);

  // A symbolic link at the image cache's path for `key`, pointing to `path` (an entry already
  // there is left alone). False when nothing was linked.
  static bool createSoftWithUrl(const std::string& key, const std::string& path);
  // The content MD5 of a file (every size), 32 lower-case hex digits; "" when unreadable.
  static std::string getBigFileMd5(const std::string& path);
  // Drops the current user's "local" MD5 records of the phone file at `path`: it changed or
  // vanished, so they no longer describe it.
  static void dropLocalRecordsOf(const std::string& path);

  // The download row waiting for the user's same-name answer (nil when none).
  static void setDownloadFile(base::Value row);
  static base::Value downloadFile();

  // The "keep both" name for `name` in the folder of `folderPath`: "photo.jpg" becomes
  // "photo(1).jpg" (then (2), ...), "photo(7).jpg" tries "photo(8).jpg" first, "notes"
  // becomes "notes(1).". The first name for which no file exists in the folder.
  static std::string keepBothName(const std::string& name, const std::string& folderPath);

  const std::shared_ptr<SyncFileDAO>& fileDao() const { return fileDao_; }
  const std::shared_ptr<MD5DAO>& md5Dao() const { return md5Dao_; }

 private:
  // The image cache's file for the cloud file's download address.
  static std::string cachePathOfRow(const base::Value& row);
  // The cloud file's path on the download host (its "uri") of a download task.
  std::string cloudPathOfTask(const std::string& taskId, const std::string& url);
  // Records the pair of "_file_md5" rows of a file that reached the phone.
  void saveMd5Pair(const std::string& cloudFileId, const std::string& localId, const std::string& md5,
                   const std::string& localPath);

  std::shared_ptr<SyncFileDAO> fileDao_;
  std::shared_ptr<MD5DAO> md5Dao_;
  std::string targetPath_;  // the target of the row being queued
};
