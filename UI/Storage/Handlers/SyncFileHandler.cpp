#include "UI/Storage/Handlers/SyncFileHandler.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinFoundation/Database/RowList.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/PersistentDirectory.h"
#include "Toolkit/URLComponents.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/GPUImage/PickerOutputFile.h"
#include "UI/PersonalMessage/Handlers/PersonalMessageHandler.h"
#include "UI/Storage/DAO/MD5DAO.h"
#include "UI/Storage/DAO/SyncFileDAO.h"
#include "UI/Storage/Models/DMMD5.h"

BASE_REGISTER_CLASS(SyncFileHandler, ResourceHandler)

namespace {

// The uploads running in this run: local id -> count, and placeholder id -> local id. Both are
// read and written under the one lock, as success reports and new uploads interleave.
struct Uploads {
  std::mutex mutex;
  std::map<std::string, int> countOfLocalId;
  std::map<std::string, std::string> localIdOfTask;
};

Uploads& uploads() {
  static auto* shared = new Uploads;
  return *shared;
}

constexpr int kPersonalMessageTaskType = 100001;

base::Value orNull(const base::Value& v) { return v.isPresent() ? v : base::Value::null(); }

// The file's place relative to Documents, the only part of a phone path a server is told (a
// new cloud folder's bare name goes as it is).
base::Value pathInDocuments(const base::Value& path) {
  const std::string docs = DMSyncFile::documentsFolder();
  const std::string text = path.stringValue();
  if (!path.isPresent() || (!text.empty() && text[0] != '/')) return path;
  if (docs.empty() || text.size() <= docs.size() + 1 || text.compare(0, docs.size(), docs) != 0 ||
      text[docs.size()] != '/') {
    return base::Value();
  }
  return base::Value(text.substr(docs.size() + 1));
}

std::string currentUser() { return CampusSingleton::sharedInstance()->currentUserID(); }

base::UserDefaults& defaults() { return base::UserDefaults::standard(); }

void setOrRemove(const std::string& key, const std::string& value) {
  if (value.empty()) {
    defaults().removeObjectForKey(key);
  } else {
    defaults().setObject(key, base::Value(value));
  }
}

// A page of the run's start: asked with "after", or handed over without its request. The
// engine keeps the request's query in the full request URL; the plain URL is its path.
bool isFirstPage(const base::Value& reply) {
  base::Value url = reply[UpLoadResource::kKeyRequestURL];
  if (!url.isString()) url = reply[UpLoadResource::kKeyURL];
  if (!url.isString()) return true;
  return URLComponents(url.stringValue()).paramaterValueForKey("after").has_value();
}

bool isSymlink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void writeThumbnail(const std::shared_ptr<gfx::Image>& image, const std::string& thumbPath) {
  if (!image) return;
  const base::Bytes jpeg = image->jpegData(SyncFileHandler::kThumbQuality);
  if (jpeg.empty()) return;
  base::FileUtil::writeFile(thumbPath, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()), true);
}

void makeThumbnail(const std::string& thumbPath, const std::string& path, int kind) {
  if (base::FileUtil::exists(thumbPath)) return;  // made once per file
  if (kind == DMSyncFile::kKindPicture) {
    // Decoded for the thumbnail's box, not at the file's full size.
    auto image = gfx::Image::fromFile(path, gfx::Size(SyncFileHandler::kThumbWidth, SyncFileHandler::kThumbHeight));
    if (!image) return;
    // The pixels as stored: the orientation flag is not applied.
    image = image->withOrientation(gfx::ImageOrientation::Up);
    int width = 0;
    int height = 0;
    SyncFileHandler::thumbnailSizeFor(image->pixelWidth(), image->pixelHeight(), width, height);
    if (width <= 0 || height <= 0) return;
    writeThumbnail(image->scaledToSize(gfx::Size(width / image->scale(), height / image->scale())), thumbPath);
  } else if (kind == DMSyncFile::kKindVideo) {
    writeThumbnail(DLCImagePickerController::getImage(path), thumbPath);
  }
}

}  // namespace

SyncFileHandler::SyncFileHandler()
    : fileDao_(std::make_shared<SyncFileDAO>()),
      md5Dao_(std::make_shared<MD5DAO>()),
      header_(JobInfoEntity::kHeaderMultipart) {
  DMSyncFile::pathExtension();
  thumbQueue();
}

SyncFileHandler::~SyncFileHandler() = default;

// ---------------------------------------------------------------- marks

std::string SyncFileHandler::afterMarkKey(const std::string& userId) { return userId + "SyncFileAfter"; }
std::string SyncFileHandler::afterTmpMarkKey(const std::string& userId) { return userId + "SyncFileAfterTmp"; }
std::string SyncFileHandler::beforeTmpMarkKey(const std::string& userId) { return userId + "SyncFileBeforeTmp"; }
std::string SyncFileHandler::pageCountKey(const std::string& userId) { return userId + "SyncFilePageCount"; }

std::string SyncFileHandler::firstPageURL(const std::string& userId) {
  std::string mark = defaults().stringForKey(afterMarkKey(userId));
  if (mark.empty()) mark = "1";
  return ApiURL::user(kListingFirstPage, {mark});
}

// ---------------------------------------------------------------- folder rows

base::Value SyncFileHandler::createFoldersWithFileId(const std::string& fileId, const std::string& parentId,
                                                     const std::string& name, const std::string& locate) {
  return createFoldersWithFileId(fileId, parentId, name, locate, std::to_string(DMSyncFile::kKindFolder),
                                 base::Value(""));
}

base::Value SyncFileHandler::createFoldersWithFileId(const std::string& fileId, const std::string& parentId,
                                                     const std::string& name, const std::string& locate,
                                                     const base::Value& folderType) {
  return createFoldersWithFileId(fileId, parentId, name, locate, std::to_string(DMSyncFile::kKindFolder), folderType);
}

base::Value SyncFileHandler::createFoldersWithFileIdAndFileType(const std::string& fileId, const std::string& parentId,
                                                                const std::string& name, const std::string& locate,
                                                                const std::string& fileType) {
  return createFoldersWithFileId(fileId, parentId, name, locate, fileType, base::Value());
}

base::Value SyncFileHandler::createFoldersWithFileId(const std::string& fileId, const std::string& parentId,
                                                     const std::string& name, const std::string& locate,
                                                     const std::string& fileType, const base::Value& folderType) {
  base::Value row = base::Value::dictionary({{DMSyncFile::kFileId, fileId},
                                             {DMSyncFile::kParentId, parentId},
                                             {DMSyncFile::kName, name},
                                             {DMSyncFile::kLocate, locate},
                                             {DMSyncFile::kType, fileType},
                                             {DMSyncFile::kUserId, currentUser()},
                                             {DMSyncFile::kDisable, "false"}});
  if (folderType.isPresent()) row.set(DMSyncFile::kFolderType, folderType.stringValue());
  return row;
}

base::Value SyncFileHandler::createDefaultFoldersDicForDatabase() {
  struct BuiltIn {
    const char* id;
    const char* key;
    int kind;
  };
  static constexpr BuiltIn kFolders[] = {{"1", "PARENT_INBOX", DMSyncFile::kKindOther},
                                         {"2", "PARENT_OUTBOX", DMSyncFile::kKindOther},
                                         {"3", "PARENT_PHOTO", DMSyncFile::kKindPicture},
                                         {"4", "PARENT_VIDEO", DMSyncFile::kKindVideo},
                                         {"5", "PARENT_AUDIO", DMSyncFile::kKindMusic}};
  base::Value rows = base::Value::array();
  for (const BuiltIn& folder : kFolders) {
    rows.append(createFoldersWithFileId(folder.id, "0", base::Bundle::localizedString(folder.key),
                                        DMSyncFile::kLocateCloud, base::Value(std::to_string(folder.kind))));
  }
  return rows;
}

// ---------------------------------------------------------------- listing

SyncFileHandler::PageFollowUp SyncFileHandler::followUpOfPage(const base::Value& reply,
                                                             const std::string& previousBefore, int pagesBefore) {
  PageFollowUp out;
  const base::Value page = reply["syncfiles"];
  const base::Value after = page["after"];
  const base::Value before = page["before"];
  out.firstPage = isFirstPage(reply);
  out.afterMark = after.isPresent() ? after.stringValue() : std::string();
  out.pages = (out.firstPage ? 0 : std::max(pagesBefore, 0)) + 1;
  out.complete = page["all"].boolValue();
  if (out.complete) return out;
  // A chain that would ask again with nothing, with the same mark, or on and on stops here.
  const std::string next = before.isPresent() ? before.stringValue() : std::string();
  const bool repeated = !out.firstPage && next == previousBefore;
  if (next.empty() || repeated || out.pages >= kMaxPagesPerRun) return out;
  out.nextBefore = next;
  return out;
}

namespace sync_file_handler {

// The cloud columns a listing entry may fill, with the server's key of each (the column without
// its table prefix): a row takes the column's own key first, as every table save does. A phone
// path, a status or a side is never the server's to set: a listed row is a cloud row of the
// current user, so no listing can plant a phone row that a drag would upload from, or a phone
// folder it would download into.
const std::vector<std::string>& serverColumns() {
  static const auto* columns = new std::vector<std::string>{
      DMSyncFile::kFileId, DMSyncFile::kEnterpriseId, DMSyncFile::kDisable, DMSyncFile::kLocalDate,
      DMSyncFile::kMetaData, DMSyncFile::kName, DMSyncFile::kParentId, DMSyncFile::kType,
      DMSyncFile::kUpdateTime, DMSyncFile::kTime, DMSyncFile::kUri, DMSyncFile::kSubUri,
      DMSyncFile::kFolderType};
  return *columns;
}

// The stored columns: the server's, then the two the client sets itself (the user, and no side,
// which is the cloud side).
const std::vector<std::string>& listingColumns() {
  static const auto* columns = [] {
    auto* all = new std::vector<std::string>(serverColumns());
    all->push_back(DMSyncFile::kUserId);
    all->push_back(DMSyncFile::kLocate);
    return all;
  }();
  return *columns;
}

}  // namespace sync_file_handler

RowList SyncFileHandler::rowListOfPage(const base::Value& reply) {
  using namespace sync_file_handler;
  const std::vector<std::string>& columns = listingColumns();
  static const std::size_t prefix = std::string_view(DMSyncFile::kTableName).size() + 1;
  RowList rows(columns);
  const base::Value entries = DMSyncFile::ParseSyncFiles(reply);
  const base::Value folders = createDefaultFoldersDicForDatabase();
  const std::string userId = currentUser();
  rows.reserve(entries.count() + folders.count());
  auto add = [&](const base::Value& row, bool listed) {
    for (const std::string& column : serverColumns()) {
      base::Value value = row[column];
      if (!value.isPresent()) value = row[std::string_view(column).substr(prefix)];
      rows.addValue(value);
    }
    rows.addText(userId);
    // A listed row has no side: the cloud side. The built-in folders keep theirs.
    if (listed) {
      rows.addNull();
    } else {
      rows.addValue(row[DMSyncFile::kLocate]);
    }
  };
  entries.forEachItem([&](const base::Value& row) { add(row, true); });
  folders.forEachItem([&](const base::Value& row) { add(row, false); });
  return rows;
}

void SyncFileHandler::saveResultFromDic(const base::Value& dic, int type, bool) {
  // The core's message 52 reaches this class through the same entry.
  if (type == kTaskMsgLinkFileToCache) {
    CreateLocalFileLinkToCache(dic);
    return;
  }
  const std::string userId = currentUser();
  const PageFollowUp next = followUpOfPage(dic, defaults().stringForKey(beforeTmpMarkKey(userId)),
                                           static_cast<int>(defaults().integerForKey(pageCountKey(userId))));
  // A run keeps the mark of its first page.
  if (next.firstPage) setOrRemove(afterTmpMarkKey(userId), next.afterMark);

  fileDao_->saveListing(rowListOfPage(dic), kTaskMsgSyncFilesChanged);

  if (next.complete) {
    setOrRemove(afterMarkKey(userId), defaults().stringForKey(afterTmpMarkKey(userId)));
  } else if (next.nextBefore.empty()) {
    // Stopped without its last page: the mark is not committed; the next run asks from the
    // old one.
    TLOG_WARN("cloud listing stopped after %d pages without its last page", next.pages);
  }
  if (next.nextBefore.empty()) {
    defaults().removeObjectForKey(beforeTmpMarkKey(userId));
    defaults().removeObjectForKey(pageCountKey(userId));
    defaults().synchronize();
    return;
  }
  defaults().setObject(beforeTmpMarkKey(userId), base::Value(next.nextBefore));
  defaults().setInteger(pageCountKey(userId), next.pages);
  Global::sendMessage(kTaskMsgSyncFileList, base::Value(ApiURL::user(kListingOlderPage, {next.nextBefore})));
}

// ---------------------------------------------------------------- phone side

void SyncFileHandler::ScanLocalFiles() {
  createRealLocalFolder();
  base::Value rows = base::Value::array();
  addlocalFilesToArray(rows, "0", DMSyncFile::documentsFolder());
  rows.append(createFoldersWithFileIdAndFileType(DMSyncFile::kNewFolderTileId, "0",
                                                 base::Bundle::localizedString("PARENT_NEWFOLDER"),
                                                 DMSyncFile::kLocateLocal,
                                                 std::to_string(DMSyncFile::kKindNewFolderTile)));
  // In this order on the write queue: placeholders and files with a running upload survive
  // the delete, and the scan's rows replace them.
  fileDao_->deleteLocalFile();
  fileDao_->save(rows, kTaskMsgSyncFilesChanged, false);
}

void SyncFileHandler::createRealLocalFolder() {
  const std::string docs = DMSyncFile::documentsFolder();
  for (const char* name : {DMSyncFile::kMusicFolder, DMSyncFile::kPhotoFolder, DMSyncFile::kVideoFolder,
                           DMSyncFile::kOtherFolder}) {
    const std::string path = docs + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) base::FileUtil::createDirectory(path, true);
  }
}

void SyncFileHandler::addlocalFilesToArray(base::Value array, const std::string& parentId, const std::string& path) {
  for (const std::string& name : base::FileUtil::contentsOfDirectory(path)) {
    const std::string itemPath = path + "/" + name;
    const auto attributes = DMSyncFile::attributesOfPath(itemPath);
    if (!attributes) continue;
    CreateLocalFileThumbImage(itemPath);
    array.append(createSyncFileFromDic(*attributes, name, parentId, itemPath));
    // A linked folder is listed but not walked, so a link to an ancestor cannot loop.
    if (attributes->isDirectory && !isSymlink(itemPath)) {
      addlocalFilesToArray(array, DMSyncFile::localIdOf(*attributes), itemPath);
    }
  }
}

base::Value SyncFileHandler::createSyncFileFromDic(const DMSyncFile::ItemAttributes& attributes,
                                                   const std::string& name, const std::string& parentId,
                                                   const std::string& path) {
  base::Value folderType;
  if (attributes.isDirectory && DMSyncFile::leadingInteger(parentId) == 0) {
    if (name == DMSyncFile::kMusicFolder) folderType = base::Value("4");
    if (name == DMSyncFile::kPhotoFolder) folderType = base::Value("3");
    if (name == DMSyncFile::kVideoFolder) folderType = base::Value("5");
    if (name == DMSyncFile::kOtherFolder) folderType = base::Value("2");
  }
  return createSyncFileFromDic(attributes, name, parentId, path, folderType);
}

base::Value SyncFileHandler::createSyncFileFromDic(const DMSyncFile::ItemAttributes& attributes,
                                                   const std::string& name, const std::string& parentId,
                                                   const std::string& path, const base::Value& folderType) {
  const std::string localId = DMSyncFile::localIdOf(attributes);
  const int kind = attributes.isDirectory ? DMSyncFile::kKindFolder : DMSyncFile::kindOfFileName(name);
  const std::string modified = DMSyncFile::timeText(attributes.modificationDate);
  base::Value row = base::Value::dictionary({{DMSyncFile::kFileId, localId},
                                             {DMSyncFile::kParentId, parentId},
                                             {DMSyncFile::kUserId, currentUser()},
                                             {DMSyncFile::kName, name},
                                             {DMSyncFile::kType, std::to_string(kind)},
                                             {DMSyncFile::kTime, DMSyncFile::timeText(attributes.creationDate)},
                                             {DMSyncFile::kUpdateTime, modified},
                                             {DMSyncFile::kLocalDate, modified},
                                             {DMSyncFile::kLocate, DMSyncFile::kLocateLocal},
                                             {DMSyncFile::kLocalUri, path},
                                             {DMSyncFile::kDisable, "false"}});
  if (kind == DMSyncFile::kKindPicture || kind == DMSyncFile::kKindVideo) {
    row.set(DMSyncFile::kSubUri, DMSyncFile::thumbnailPathOfLocalId(localId));
  }
  if (folderType.isPresent()) row.set(DMSyncFile::kFolderType, folderType.stringValue());
  return row;
}

void SyncFileHandler::NewLocalFolder(const base::Value& arg) {
  if (!arg.isArray() || arg.count() < 3) return;
  const std::string name = arg[0].stringValue();
  // One path component of the user's own: anything naming another place is refused.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return;
  }
  const std::string path = DMSyncFile::documentsFolder() + "/" + name;
  base::FileUtil::createDirectory(path, true);
  if (!base::FileUtil::isDirectory(path)) return;
  const auto attributes = DMSyncFile::attributesOfPath(path);
  if (!attributes) return;
  fileDao_->save(createSyncFileFromDic(*attributes, name, arg[1].stringValue(), path, base::Value(arg[2].stringValue())),
                 kTaskMsgSyncFilesChanged, false);
}

const std::shared_ptr<base::DispatchQueue>& SyncFileHandler::thumbQueue() {
  static const auto* queue = new std::shared_ptr<base::DispatchQueue>(base::DispatchQueue::create(kThumbQueueLabel));
  return *queue;
}

void SyncFileHandler::thumbnailSizeFor(int width, int height, int& outWidth, int& outHeight) {
  outWidth = 0;
  outHeight = 0;
  if (width <= 0 || height <= 0) return;
  // Box width / height at most the picture's: the width fills the box.
  if (static_cast<long long>(kThumbWidth) * height <= static_cast<long long>(kThumbHeight) * width) {
    outWidth = kThumbWidth;
    outHeight = static_cast<int>(static_cast<long long>(kThumbWidth) * height / width);
  } else {
    outHeight = kThumbHeight;
    outWidth = static_cast<int>(static_cast<long long>(kThumbHeight) * width / height);
  }
}

void SyncFileHandler::CreateLocalFileThumbImage(const std::string& path) {
  const auto attributes = DMSyncFile::attributesOfPath(path);
  if (!attributes || attributes->isDirectory) return;
  const std::string thumbPath = DMSyncFile::thumbnailPathOfLocalId(DMSyncFile::localIdOf(*attributes));
  const int kind = DMSyncFile::kindOfFileName(path, -1);
  if (kind != DMSyncFile::kKindPicture && kind != DMSyncFile::kKindVideo) return;
  thumbQueue()->async([thumbPath, path, kind] { makeThumbnail(thumbPath, path, kind); });
}

// ---------------------------------------------------------------- reads

base::Value SyncFileHandler::getLocalSyncFileWithFileId(const base::Value& folderAndKind) {
  return fileDao_->getLocalSyncFileWithFileId(folderAndKind);
}

base::Value SyncFileHandler::getCloudSyncFileWithFileId(const base::Value& folderAndKind) {
  return fileDao_->getCloudSyncFileWithFileId(folderAndKind);
}

base::Value SyncFileHandler::getCloudSyncFileParentWithFileId(const std::string& fileId) {
  return fileDao_->getCloudSyncFileParentWithFileId(fileId);
}

// ---------------------------------------------------------------- uploads

void SyncFileHandler::generateDic(const base::Value& resource) {
  base::Value row = resource.isDictionary() ? resource.copy() : base::Value::dictionary();
  orignFileId_ = row[DMSyncFile::kLocalIdKey].isPresent() ? row[DMSyncFile::kLocalIdKey].stringValue() : std::string();
  row.removeKey(DMSyncFile::kLocalIdKey);
  setResourceDic(row);
}

void SyncFileHandler::saveToDataBase(const base::Value&, int) {
  fileDao_->save(resourceDic(), kTaskMsgSyncFilesChanged, false);
}

bool SyncFileHandler::phoneCopyIsUnchanged(const std::string& localId, const std::string& path) {
  const base::Value record = md5Dao_->rowOfFileId(localId);
  if (!record.isPresent()) return false;
  bool unchanged = false;
  const auto attributes = DMSyncFile::attributesOfPath(path);
  if (attributes && !attributes->isDirectory && DMSyncFile::localIdOf(*attributes) == localId) {
    // Cheap refusals first: the size the cloud file had, and the date the last scan saw.
    bool cheapOk = true;
    const base::Value twins = md5Dao_->searchCloudFileFromLocalId(localId);
    if (twins.count() > 0) {
      const base::Value cloudRow = fileDao_->getRowWithFileId(twins[twins.count() - 1][DMMD5::kFileId].stringValue());
      const base::Value meta = base::Json::parse(cloudRow[DMSyncFile::kMetaData].stringValue());
      if (meta["fileSize"].isNumber() && static_cast<std::uint64_t>(meta["fileSize"].integerValue()) != attributes->size) {
        cheapOk = false;
      }
    }
    const base::Value phoneRow = fileDao_->getRowWithFileId(localId);
    const base::Value seenDate = phoneRow[DMSyncFile::kLocalDate];
    if (seenDate.isPresent() && seenDate.stringValue() != DMSyncFile::timeText(attributes->modificationDate)) {
      cheapOk = false;
    }
    // Name and size are no proof: the content decides.
    unchanged = cheapOk && DMMD5::md5OfFile(path) == record[DMMD5::kMd5].stringValue();
  }
  if (!unchanged) md5Dao_->deleteRowOfFileId(localId);
  return unchanged;
}

base::Value SyncFileHandler::generateJson(const base::Value&) {
  base::Value row = resourceDic();
  setCommand("POST");
  setUrl(ApiURL::user(kUploadPath));
  header_ = JobInfoEntity::kHeaderMultipart;

  if (!orignFileId_.empty()) {
    const base::Value twins = md5Dao_->searchCloudFileFromLocalId(orignFileId_);
    if (twins.count() > 0) {
      const std::string cloudId = twins[twins.count() - 1][DMMD5::kFileId].stringValue();
      const base::Value cloudRow = fileDao_->getUsableCloudRowWithFileId(cloudId);
      if (cloudRow.isPresent() && phoneCopyIsUnchanged(orignFileId_, row[DMSyncFile::kLocalUri].stringValue())) {
        const std::string target = row[DMSyncFile::kParentId].stringValue();
        if (cloudRow[DMSyncFile::kParentId].stringValue() != target) {
          base::Value asCloud = row.copy();
          asCloud.set(DMSyncFile::kFileId, cloudId);
          setUrl(ApiURL::user(kCopyPath, {target}));
          header_ = JobInfoEntity::kHeaderJson;
          return base::Value(base::Json::write(generateCopyJsonByFile(asCloud)));
        }
        // Already in the target folder: the placeholder goes and nothing is sent.
        fileDao_->deleteByPrimeKey(row[DMSyncFile::kFileId], kTaskMsgSyncFilesChanged, false);
        return base::Value(kCancelTask);
      }
    }
    fileDao_->setStatusOfFileId(orignFileId_, DMSyncFile::kStatusUploadRunning, 0);
    Uploads& shared = uploads();
    std::lock_guard<std::mutex> lock(shared.mutex);
    ++shared.countOfLocalId[orignFileId_];
    shared.localIdOfTask[row[DMSyncFile::kFileId].stringValue()] = orignFileId_;
  }
  base::Value body = generateUploadJsonFromSyncfileDic(row);
  // A folder has no file to send: the form carries its "json" field alone.
  if (row[DMSyncFile::kType].intValue() == DMSyncFile::kKindFolder) body.removeKey("file");
  return base::Value(base::Json::write(body));
}

void SyncFileHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.taskId = resourceDic()[DMSyncFile::kFileId].stringValue();
  task.tableName = DMSyncFile::kTableName;
}

void SyncFileHandler::generateMainJob(base::Value jobList, const base::Value& json, TaskEntity& task,
                                      const base::Value&) {
  JobInfoEntity job;
  job.command = command();
  job.URL = url();
  job.json = json.stringValue();
  job.taskId = task.taskId;
  job.setStatus(kRunnableJobStatus - static_cast<int>(jobList.count()));
  job.header = header_;
  job.isMainJob = true;
  // Only an upload sends a file: a copy names the cloud file, a folder has none.
  const base::Value row = resourceDic();
  if (header_ == JobInfoEntity::kHeaderMultipart && row[DMSyncFile::kType].intValue() != DMSyncFile::kKindFolder) {
    job.fileURL = row[DMSyncFile::kLocalUri].stringValue();
  }
  jobList.append(JobInfoEntity::generateJobDic(job));
}

void SyncFileHandler::sentTaskSuccessed(const base::Value& result, int type) {
  const std::string taskId = getTaskId(result);
  if (taskId.empty()) return;
  base::Value stored = result["syncfile"];
  if (!stored.isDictionary()) {
    const base::Value list = result["syncfiles"]["syncFiles"];
    stored = list.count() > 0 ? list[list.count() - 1] : base::Value();
  }
  setOrignFileStatus(taskId);
  // The server's row settles the placeholder in its cloud columns only, as a listing would.
  base::Value settled = base::Value::dictionary();
  if (stored.isDictionary()) {
    static const std::size_t prefix = std::string_view(DMSyncFile::kTableName).size() + 1;
    for (const std::string& column : sync_file_handler::serverColumns()) {
      base::Value value = stored[column];
      if (!value.isPresent()) value = stored[std::string_view(column).substr(prefix)];
      if (value.isPresent()) settled.set(column, value);
    }
  }
  settled.set(DMSyncFile::kStatus, DMSyncFile::kStatusSettled);
  fileDao_->settleUpload(taskId, settled, kTaskMsgSyncFilesChanged);
  // The user dropped the file and went on: the file being in the cloud is worth a word.
  if (type == kTaskMsgUploadSyncFile) showToast(kUploadedToast);
}

bool SyncFileHandler::mayUpload(const base::Value& row) {
  if (row[DMSyncFile::kType].intValue() == DMSyncFile::kKindFolder) return true;
  const std::string path = row[DMSyncFile::kLocalUri].stringValue();
  if (DMSyncFile::isInsideDocuments(path)) return true;
  // The storage screen's import hands over what the picker made or the song export wrote:
  // files of the app's own making, in the folders only those two write.
  for (const std::string& folder :
       {PickerOutputFile::folder(), PersistentDirectory::persistentDirectoryPath("Export")}) {
    if (!folder.empty() && DMSyncFile::isInsideFolder(path, folder)) return true;
  }
  TLOG_WARN("upload refused: its file is neither in Documents nor imported");
  return false;
}

base::Value SyncFileHandler::generateUploadJsonFromSyncfileDic(const base::Value& row) {
  const base::Value item = base::Value::dictionary({{"disable", base::Value::null()},
                                                    {"file_id", base::Value::null()},
                                                    {"local_date", orNull(row[DMSyncFile::kLocalDate])},
                                                    {"local_uri", orNull(pathInDocuments(row[DMSyncFile::kLocalUri]))},
                                                    {"meta_data", metaTextOf(row)},
                                                    {"name", orNull(row[DMSyncFile::kName])},
                                                    {"parent_id", orNull(row[DMSyncFile::kParentId])},
                                                    {"sub_uri", base::Value::null()},
                                                    {"time", base::Value::null()},
                                                    {"type", row[DMSyncFile::kType].intValue()},
                                                    {"update_time", base::Value::null()},
                                                    {"uri", base::Value::null()},
                                                    {"user_id", base::Value::null()},
                                                    {"enterprise_id", "1"}});
  const base::Value json = base::Value::dictionary({{"after", base::Value::null()},
                                                    {"all", base::Value::null()},
                                                    {"before", base::Value::null()},
                                                    {"syncFiles", base::Value::array({item})}});
  return base::Value::dictionary({{"json", json}, {"file", "[%fd]"}});
}

base::Value SyncFileHandler::generateCopyJsonByFile(const base::Value& row) {
  return base::Value::dictionary({{"file_id", orNull(row[DMSyncFile::kFileId])},
                                  {"user_id", orNull(row[DMSyncFile::kUserId])},
                                  {"type", orNull(row[DMSyncFile::kType])},
                                  {"enterprise_id", "1"}});
}

std::string SyncFileHandler::metaTextOf(const base::Value& row) {
  const base::Value own = row[DMSyncFile::kMetaData];
  if (own.isString()) return own.string();
  const std::string path = row[DMSyncFile::kLocalUri].stringValue();
  const long long size = static_cast<long long>(base::FileUtil::fileSize(path).value_or(0));
  base::Value meta = base::Value::dictionary({{"fileSize", size}});
  switch (row[DMSyncFile::kType].intValue()) {
    case DMSyncFile::kKindPicture: {
      const gfx::Size source = gfx::Image::pixelDimensionsOfFile(path);
      const gfx::Size thumb = gfx::Image::pixelDimensionsOfFile(row[DMSyncFile::kSubUri].stringValue());
      meta.set("srcHeight", static_cast<long long>(source.height));
      meta.set("srcWidth", static_cast<long long>(source.width));
      meta.set("thumbnailWidth", static_cast<long long>(thumb.width));
      meta.set("thumbnailHeight", static_cast<long long>(thumb.height));
      break;
    }
    case DMSyncFile::kKindMusic:
      meta.set("duration", static_cast<long long>(row[DMSyncFile::kItemDurationKey].doubleValue()));
      break;
    case DMSyncFile::kKindVoice:
      meta.set("duration", (size + kVoiceBytesPerSecond - 1) / kVoiceBytesPerSecond);
      break;
    default:
      break;
  }
  return base::Json::write(meta);
}

void SyncFileHandler::setOrignFileStatus(const std::string& taskId) {
  Uploads& shared = uploads();
  std::lock_guard<std::mutex> lock(shared.mutex);
  auto task = shared.localIdOfTask.find(taskId);
  if (task == shared.localIdOfTask.end()) return;
  const std::string localId = task->second;
  shared.localIdOfTask.erase(task);
  if (localId.empty()) return;
  const int count = shared.countOfLocalId[localId] - 1;
  if (count < 1) {
    fileDao_->setStatusOfFileId(localId, DMSyncFile::kStatusSettled, 0);
    shared.countOfLocalId.erase(localId);
  } else {
    shared.countOfLocalId[localId] = count;
  }
}

int SyncFileHandler::runningUploadsOf(const std::string& localId) {
  Uploads& shared = uploads();
  std::lock_guard<std::mutex> lock(shared.mutex);
  auto it = shared.countOfLocalId.find(localId);
  return it == shared.countOfLocalId.end() ? 0 : it->second;
}

void SyncFileHandler::forgetRunningUploadsForTesting() {
  Uploads& shared = uploads();
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.countOfLocalId.clear();
  shared.localIdOfTask.clear();
}

// ---------------------------------------------------------------- message 52

bool SyncFileHandler::isStagedByApp(const std::string& path) { return PersistentDirectory::isStagedByApp(path); }

void SyncFileHandler::CreateLocalFileLinkToCache(const base::Value& dic) {
  const base::Value callback = dic[UpLoadResource::kKeyCallback];
  const std::string url = callback["key_callback_url"].stringValue();
  const std::string subUrl = callback["key_callback_sub_url"].stringValue();
  const int kind = callback["key_callback_file_type"].intValue();
  const std::string file = dic[UpLoadResource::kKeyJob][JobInfoEntity::kColFilePath].stringValue();
  const base::Value task = dic[UpLoadResource::kKeyTask];
  const std::string host = base::Settings::getString("download_host");
  if (file.empty() || url.empty()) return;

  if (kind == DMSyncFile::kKindMusic) {
    const std::string key = host + url;
    // Only a file the app staged itself may leave its place; anything else is linked.
    if (isStagedByApp(file)) {
      const std::string cachePath = net::ImageCache::shared()->cachePathForKey(key);
      if (!cachePath.empty()) base::FileUtil::moveItem(file, cachePath);
    } else {
      DMSyncFile::linkCacheKeyToFile(key, file);
    }
    if (task["_task_type"].intValue() == kPersonalMessageTaskType) {
      base::make<PersonalMessageHandler>()->updateAttachment(task["_task_id"].stringValue(), url, file);
    }
    return;
  }
  if (subUrl.empty()) return;
  const std::string thumb = DMSyncFile::isInsideDocuments(file)
                                ? DMSyncFile::thumbnailPathOfLocalId(DMSyncFile::localIdOfPath(file))
                                : file + "_thumbnail";
  DMSyncFile::linkCacheKeyToFile(host + url, file);
  DMSyncFile::linkCacheKeyToFile(host + subUrl, thumb);
}
