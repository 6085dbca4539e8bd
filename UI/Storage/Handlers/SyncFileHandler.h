// The cloud-storage handler of the listing, the phone side and the uploads.
//
// Listing: a page of the cloud listing (300002) is stored with the five built-in cloud folders
// and the next older page asked for until a page says "all"; only then the run's first "after"
// mark becomes the user's mark. A page without a usable "before" (none, empty, or the previous
// page's) or a run past kMaxPagesPerRun pages stops without committing.
//
// Phone side: a scan (300008) rewrites the rows of the Documents tree ("Music", "Photo",
// "Video", "Other" made when missing), with device-and-inode local ids, and queues a thumbnail
// of each picture and video on the serial queue "thumbQueue". 300010 makes a phone folder.
//
// Uploads (300018) and new cloud folders (300011) go through the outbox: a placeholder row is
// listed at once; the task sends the file as a multipart form, or, when the phone file is the
// unchanged copy of a cloud file of this user (its MD5 is computed again and compared with the
// record), copies that cloud file on the server, or sends nothing when it is already in the
// target folder. The server's row settles the placeholder, and an upload's says "上传成功".
//
// Core message 52: after any attachment upload of the app, the sent file and its thumbnail are
// linked into the image cache under their server addresses; a file the app staged itself (its
// temporary, record and export folders) is moved there instead.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Storage/Models/DMSyncFile.h"

class MD5DAO;
class SyncFileDAO;

namespace base {
class DispatchQueue;
}

class RowList;

class SyncFileHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(SyncFileHandler)

 public:
  // A listing run asks at most this many pages.
  static constexpr int kMaxPagesPerRun = 100;
  // After the API base and the current user id.
  static constexpr const char* kListingFirstPage = "/file?after=%@&limit=500";
  static constexpr const char* kListingOlderPage = "/file?before=%@&limit=500";
  static constexpr const char* kUploadPath = "/file";
  static constexpr const char* kCopyPath = "/file/copy/to/%@";
  static constexpr const char* kThumbQueueLabel = "thumbQueue";
  // Thumbnails fit in this box, JPEG at this quality.
  static constexpr int kThumbWidth = 640;
  static constexpr int kThumbHeight = 960;
  static constexpr double kThumbQuality = 0.7;
  // AMR voice clips: bytes per second.
  static constexpr int kVoiceBytesPerSecond = 1600;

  SyncFileHandler();
  ~SyncFileHandler() override;

  // ---- listing marks (user defaults, per user) ----
  static std::string afterMarkKey(const std::string& userId);     // "%@SyncFileAfter"
  static std::string afterTmpMarkKey(const std::string& userId);  // "%@SyncFileAfterTmp"
  // The "before" of the run's previous page and the number of pages the run has stored.
  static std::string beforeTmpMarkKey(const std::string& userId);
  static std::string pageCountKey(const std::string& userId);
  // The URL of a run's first page: the user's "after" mark, "1" when there is none.
  static std::string firstPageURL(const std::string& userId);

  // ---- folder rows (user: the current one; "_sync_files_disable": "false") ----
  static base::Value createFoldersWithFileId(const std::string& fileId, const std::string& parentId,
                                             const std::string& name, const std::string& locate);
  static base::Value createFoldersWithFileId(const std::string& fileId, const std::string& parentId,
                                             const std::string& name, const std::string& locate,
                                             const base::Value& folderType);
  static base::Value createFoldersWithFileIdAndFileType(const std::string& fileId, const std::string& parentId,
                                                        const std::string& name, const std::string& locate,
                                                        const std::string& fileType);
  static base::Value createFoldersWithFileId(const std::string& fileId, const std::string& parentId,
                                             const std::string& name, const std::string& locate,
                                             const std::string& fileType, const base::Value& folderType);
  // The five built-in cloud folders: inbox, outbox, photo, video, audio.
  static base::Value createDefaultFoldersDicForDatabase();

  // ---- listing (300002) ----
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // What a stored page means for its run, given the "before" of the run's previous page and the
  // pages the run stored before it.
  struct PageFollowUp {
    bool firstPage = false;  // asked with "after" (or handed over without its request)
    std::string afterMark;   // the page's "after" ("" when none): the run's mark on a first page
    bool complete = false;   // "all": the run's mark becomes the user's
    std::string nextBefore;  // the older page to ask for; "" stops the run
    int pages = 0;           // pages of the run with this one
  };
  static PageFollowUp followUpOfPage(const base::Value& reply, const std::string& previousBefore, int pagesBefore);
  // The rows a page stores, its entries of store family 1 then the five built-in folders, kept
  // compactly: a page of 500 entries is written without a dictionary per row. An entry fills
  // the cloud columns only: it is a cloud row of the current user, with no phone path or status.
  static RowList rowListOfPage(const base::Value& reply);

  // ---- phone side (300008, 300010) ----
  void ScanLocalFiles();
  void createRealLocalFolder();
  void addlocalFilesToArray(base::Value array, const std::string& parentId, const std::string& path);
  base::Value createSyncFileFromDic(const DMSyncFile::ItemAttributes& attributes, const std::string& name,
                                    const std::string& parentId, const std::string& path);
  base::Value createSyncFileFromDic(const DMSyncFile::ItemAttributes& attributes, const std::string& name,
                                    const std::string& parentId, const std::string& path,
                                    const base::Value& folderType);
  // [name, parent id, folder kind as decimal text].
  void NewLocalFolder(const base::Value& arg);
  // Queues the thumbnail of a phone picture or video on "thumbQueue" (an existing one stays).
  static void CreateLocalFileThumbImage(const std::string& path);
  // The box a picture of that size is scaled into (640 × 960, enlarging small ones).
  static void thumbnailSizeFor(int width, int height, int& outWidth, int& outHeight);
  static const std::shared_ptr<base::DispatchQueue>& thumbQueue();

  // ---- reads (300004, 300005, 300006) ----
  base::Value getLocalSyncFileWithFileId(const base::Value& folderAndKind);
  base::Value getCloudSyncFileWithFileId(const base::Value& folderAndKind);
  base::Value getCloudSyncFileParentWithFileId(const std::string& fileId);

  // ---- uploads and new cloud folders (300018, 300011) ----
  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void generateMainJob(base::Value jobList, const base::Value& json, TaskEntity& task,
                       const base::Value& resource) override;
  // Said when the server has a file the user uploaded.
  static constexpr const char* kUploadedToast = "上传成功";
  void sentTaskSuccessed(const base::Value& result, int type) override;
  // True when the row may be uploaded: a folder, or a file whose real path lies inside
  // Documents or inside the folders the import's picker and song export write (Caches/image,
  // Caches/Export), whatever else the row says (logged when refused).
  static bool mayUpload(const base::Value& row);
  // The stored body: {"json": {"after": null, "all": null, "before": null, "syncFiles": [item]},
  // "file": "[%fd]"}.
  static base::Value generateUploadJsonFromSyncfileDic(const base::Value& row);
  // {"file_id", "user_id", "type", "enterprise_id": "1"} of the row.
  static base::Value generateCopyJsonByFile(const base::Value& row);
  // The meta text of an upload: the row's own text, else the facts of its file by kind.
  static std::string metaTextOf(const base::Value& row);
  // Releases one running upload of the phone file the task sends.
  void setOrignFileStatus(const std::string& taskId);
  // Running uploads of a phone file (its local id) in this run.
  static int runningUploadsOf(const std::string& localId);
  // Forgets the running uploads, as a restart does (tests: ids of one test's files come back).
  static void forgetRunningUploadsForTesting();
  // True when the phone file is still the copy its "local" MD5 record was made from: it exists
  // under the same local id, its size matches the cloud file's recorded size and its date the
  // last scan's (cheap refusals first), and its content MD5, computed again, equals the
  // record's. A changed or vanished file has its record dropped.
  bool phoneCopyIsUnchanged(const std::string& localId, const std::string& path);

  // ---- core message 52 ----
  static void CreateLocalFileLinkToCache(const base::Value& dic);
  // True for a path inside a folder the app stages its own files in (tmp, records, exports).
  static bool isStagedByApp(const std::string& path);

  const std::string& header() const { return header_; }
  void setHeader(std::string header) { header_ = std::move(header); }
  const std::string& orignFileId() const { return orignFileId_; }
  const std::shared_ptr<SyncFileDAO>& fileDao() const { return fileDao_; }
  const std::shared_ptr<MD5DAO>& md5Dao() const { return md5Dao_; }

 private:
  std::shared_ptr<SyncFileDAO> fileDao_;
  std::shared_ptr<MD5DAO> md5Dao_;
  std::string header_;
  std::string orignFileId_;
};
