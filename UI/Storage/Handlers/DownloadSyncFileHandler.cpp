#include "UI/Storage/Handlers/DownloadSyncFileHandler.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Storage/CloudStorageExtension.h"
#include "UI/Storage/DAO/MD5DAO.h"
#include "UI/Storage/DAO/SyncFileDAO.h"
#include "UI/Storage/Handlers/SyncFileHandler.h"
#include "UI/Storage/Models/DMMD5.h"
#include "UI/Storage/Models/DMSyncFile.h"

BASE_REGISTER_CLASS(DownloadSyncFileHandler, ResourceHandler)

namespace download_sync_file {

constexpr const char* kLocal = "local";
constexpr const char* kCloud = "cloud";
constexpr const char* kPlaceholderStatus = "3";
constexpr const char* kDownloadingStatus = "102";

// Shared by every handler object, used only under `mutex`.
struct RunningDownloads {
  std::mutex mutex;
  std::map<std::string, int> downloadDictionary;       // cloud file id -> downloads running
  std::map<std::string, std::string> downloadFileMap;  // task id -> cloud file id
};

RunningDownloads& running() {
  static RunningDownloads* shared = new RunningDownloads();
  return *shared;
}

// The download row waiting for the same-name answer (main thread only).
base::Value& waitingRow() {
  static base::Value* row = new base::Value();
  return *row;
}

std::string downloadHost() { return base::Settings::getString("download_host"); }

// The path on the download host of an address made from it ("" when it is not one).
std::string pathOnDownloadHost(const std::string& url) {
  const std::string host = downloadHost();
  if (host.empty() || url.compare(0, host.size(), host) != 0) return url;
  return url.substr(host.size());
}

bool isSymbolicLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The destination of a link, one step, as an absolute path ("" when it cannot be read).
std::string linkDestination(const std::string& link) {
  std::string buffer(4096, '\0');
  const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return "";
  buffer.resize(static_cast<std::size_t>(n));
  if (buffer.front() == '/') return buffer;
  const auto slash = link.rfind('/');
  return slash == std::string::npos ? buffer : link.substr(0, slash + 1) + buffer;
}

// The dates of a phone row, from the phone copy itself (the copied cloud row carries the
// server's): a later upload of the copy compares them with the file.
void setPhoneDates(base::Value& row, const std::string& path) {
  const auto attributes = DMSyncFile::attributesOfPath(path);
  if (!attributes) return;
  row.set(DMSyncFile::kLocalDate, DMSyncFile::timeText(attributes->modificationDate));
  row.set(DMSyncFile::kUpdateTime, DMSyncFile::timeText(attributes->modificationDate));
  row.set(DMSyncFile::kTime, DMSyncFile::timeText(attributes->creationDate));
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The last "(<digits>)" in `name`: its start and length, or npos.
std::pair<std::size_t, std::size_t> lastNumberInBrackets(const std::string& name) {
  std::pair<std::size_t, std::size_t> found{std::string::npos, 0};
  for (std::size_t open = name.find('('); open != std::string::npos; open = name.find('(', open + 1)) {
    std::size_t end = open + 1;
    while (end < name.size() && isAsciiDigit(name[end])) ++end;
    if (end > open + 1 && end < name.size() && name[end] == ')') found = {open, end + 1 - open};
  }
  return found;
}

// The numbered names tried per "keep both" before a generated one is taken.
constexpr long long kMaxNumberedTries = 10000;

BASE_REGISTER_AT_START([] {
  CloudStorageExtension::addWork(kTaskMsgDownloadSyncFile, [](int type, const base::Value& arg) {
    if (arg.isDictionary()) base::make<DownloadSyncFileHandler>()->downloadFile(arg, type);
    return base::Value();
  });
  CloudStorageExtension::addWork(kTaskMsgDownloadAnswer, [](int, const base::Value& arg) {
    base::make<DownloadSyncFileHandler>()->DownloadAfterConfirm(arg.intValue());
    return base::Value();
  });
  return true;
}());

}  // namespace download_sync_file

DownloadSyncFileHandler::DownloadSyncFileHandler()
    : fileDao_(std::make_shared<SyncFileDAO>()), md5Dao_(std::make_shared<MD5DAO>()) {}

DownloadSyncFileHandler::~DownloadSyncFileHandler() = default;

// ---- asking for a download ----

void DownloadSyncFileHandler::downloadFile(base::Value row, int type) { downloadFile(std::move(row), type, true); }

void DownloadSyncFileHandler::downloadFile(base::Value row, int type, bool checkFlag) {
  if (!row.isDictionary()) return;
  // The name the file will have on the phone: one safe path component.
  row.set(DMSyncFile::kName, DMSyncFile::safePathComponent(row[DMSyncFile::kName].stringValue()));
  const auto target =
      getLocalPathFromFileId(row[DMSyncFile::kParentId].stringValue(), row[DMSyncFile::kName].stringValue());
  if (!target) {
    TLOG_WARN("download refused: the phone folder %@ has no path", row[DMSyncFile::kParentId].stringValue());
    return;
  }
  if (checkFlag && base::FileUtil::exists(*target)) {
    setDownloadFile(row);
    Global::sendMessageToControllers(kTaskMsgDownloadSameName, 0, row);
    return;
  }
  downloading(row, type, checkFlag);
}

void DownloadSyncFileHandler::DownloadAfterConfirm(int answer) {
  base::Value row = downloadFile();
  setDownloadFile(base::Value());
  if (!row.isDictionary()) {
    TLOG_DEBUG("download answer %d with no download waiting", answer);
    return;
  }
  if (answer == kAnswerKeepBoth) {
    const auto target =
        getLocalPathFromFileId(row[DMSyncFile::kParentId].stringValue(), row[DMSyncFile::kName].stringValue());
    if (!target) return;
    const std::string folder = target->substr(0, target->rfind('/'));
    row.set(DMSyncFile::kName, keepBothName(row[DMSyncFile::kName].stringValue(), folder));
    downloadFile(row, kTaskMsgDownloadSyncFile, false);
  } else if (answer == kAnswerReplace) {
    fileDao_->deleteByParam(base::Value::dictionary({{DMSyncFile::kName, row[DMSyncFile::kName]},
                                                     {DMSyncFile::kParentId, row[DMSyncFile::kParentId]},
                                                     {DMSyncFile::kLocate, download_sync_file::kLocal}}),
                            0, false);
    downloading(row, kTaskMsgDownloadSyncFile, true);
  } else {
    TLOG_DEBUG("download answer %d: nothing downloaded", answer);
  }
}

std::string DownloadSyncFileHandler::keepBothName(const std::string& name, const std::string& folderPath) {
  auto freeAt = [&](const std::string& candidate) {
    return !base::FileUtil::exists(folderPath + "/" + candidate) &&
           !download_sync_file::isSymbolicLink(folderPath + "/" + candidate);
  };
  const auto [start, length] = download_sync_file::lastNumberInBrackets(name);
  if (start == std::string::npos) {
    const auto dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot + 1) : "";
    for (long long n = 1; n <= download_sync_file::kMaxNumberedTries; ++n) {
      const std::string candidate = base::format("%@%@.%@", stem, base::format("(%lld)", n), extension);
      if (freeAt(candidate)) return candidate;
    }
  } else {
    // The number inside the brackets (a long one saturates, as the phone's integer reading does).
    long long n = 0;
    for (std::size_t i = start + 1; i + 1 < start + length; ++i) {
      n = n > 100000000000LL ? n : n * 10 + (name[i] - '0');
    }
    const std::string before = name.substr(0, start);
    const std::string after = name.substr(start + length);
    for (long long k = n + 1; k <= n + download_sync_file::kMaxNumberedTries; ++k) {
      const std::string candidate = base::format("%@(%lld)%@", before, k, after);
      if (freeAt(candidate)) return candidate;
    }
  }
  return base::Crypto::uuidString() + "-" + name;
}

std::optional<std::string> DownloadSyncFileHandler::getLocalPathFromFileId(const std::string& folderId,
                                                                           const std::string& fileName) {
  const std::string component = DMSyncFile::safePathComponent(fileName);
  // Whatever a row says, a download lands inside Documents: the real path of the target (a link
  // there followed) must lie in it.
  auto inside = [](std::string target) -> std::optional<std::string> {
    if (!DMSyncFile::isInsideDocuments(target)) {
      TLOG_WARN("download refused: its target is outside Documents");
      return std::nullopt;
    }
    return target;
  };
  if (folderId == "0") return inside(DMSyncFile::documentsFolder() + "/" + component);
  // Only a phone folder of the current user names a folder on the phone; a cloud row's
  // "local_uri" is the server's text.
  base::Value rows = fileDao_->search(
      base::Value::dictionary({{DMSyncFile::kFileId, folderId},
                               {DMSyncFile::kLocate, download_sync_file::kLocal},
                               {DMSyncFile::kUserId, CampusSingleton::sharedInstance()->currentUserID()}}),
      0, true);
  if (rows.count() == 0) return std::nullopt;
  const base::Value folder = rows[rows.count() - 1];
  const std::string path = folder[DMSyncFile::kLocalUri].stringValue();
  if (path.empty() || folder[DMSyncFile::kType].intValue() != DMSyncFile::kKindFolder) return std::nullopt;
  if (!DMSyncFile::isInsideDocuments(path)) {
    TLOG_WARN("download refused: the phone folder %@ is outside Documents", folderId);
    return std::nullopt;
  }
  return inside(path + "/" + component);
}

bool DownloadSyncFileHandler::CopyFile(const std::string& from, const std::string& to) {
  // "Replace" with the very file the cache points to: it is in place already.
  const auto fromReal = base::FileUtil::realPath(from);
  if (fromReal && fromReal == base::FileUtil::realPath(to)) return true;
  // "Replace" stands for a file: a folder of that name is never emptied for it.
  if (base::FileUtil::isDirectory(to) || !base::FileUtil::removeItem(to)) return false;
  return base::FileUtil::copyItem(from, to);
}

// ---- reuse or download ----

std::string DownloadSyncFileHandler::cachePathOfRow(const base::Value& row) {
  return net::ImageCache::shared()->cachePathForKey(
      base::format("%@%@", download_sync_file::downloadHost(), row[DMSyncFile::kUri]));
}

void DownloadSyncFileHandler::downloading(base::Value row, int type, bool) {
  if (!row.isDictionary()) return;
  const auto target =
      getLocalPathFromFileId(row[DMSyncFile::kParentId].stringValue(), row[DMSyncFile::kName].stringValue());
  if (!target) {
    TLOG_WARN("download refused: the phone folder %@ has no path", row[DMSyncFile::kParentId].stringValue());
    return;
  }
  if (row[DMSyncFile::kUri].stringValue().empty()) {
    TLOG_WARN("download refused: cloud file %@ has no address", row[DMSyncFile::kFileId].stringValue());
    return;
  }
  const std::string cloudFileId = row[DMSyncFile::kFileId].stringValue();
  const std::string placeholderId = base::Crypto::uuidString();
  row.set(DMSyncFile::kFileId, placeholderId);
  targetPath_ = *target;

  // The image cache may hold the file already: a plain cache file is the file itself; a link
  // counts only when its destination still has the content recorded for the cloud file.
  std::string source = cachePathOfRow(row);
  bool reuse = false;
  if (download_sync_file::isSymbolicLink(source)) {
    const std::string destination = download_sync_file::linkDestination(source);
    const base::Value record = md5Dao_->rowOfFileId(cloudFileId);
    const std::string recorded =
        record[DMMD5::kLocate].stringValue() == download_sync_file::kCloud ? record[DMMD5::kMd5].stringValue() : "";
    const std::string actual = destination.empty() ? "" : getBigFileMd5(destination);
    reuse = !recorded.empty() && recorded == actual;
    if (!reuse && !destination.empty()) {
      // The phone copy the link points to changed or vanished: its record no longer holds.
      dropLocalRecordsOf(destination);
    }
    source = destination;
  } else {
    reuse = base::FileUtil::exists(source) && !base::FileUtil::isDirectory(source);
  }

  if (reuse && CopyFile(source, *target)) {
    const std::string md5 = getBigFileMd5(*target);
    const std::string localId = DMSyncFile::localIdOfPath(*target);
    row.set(DMSyncFile::kFileId, localId);
    row.set(DMSyncFile::kStatus, "0");
    download_sync_file::setPhoneDates(row, *target);
    saveToDataBase(row, type);
    if (!md5.empty()) saveMd5Pair(cloudFileId, localId, md5, *target);
    TLOG_DEBUG("move cache file to download folder");
    return;
  }

  setCloudFileStatusWith(cloudFileId, placeholderId);
  handleCommonResource(row, type);
}

void DownloadSyncFileHandler::saveMd5Pair(const std::string& cloudFileId, const std::string& localId,
                                          const std::string& md5, const std::string& localPath) {
  base::Value rows = base::Value::array();
  if (!cloudFileId.empty()) rows.append(DMMD5::GeneratMD5Dic(cloudFileId, md5, download_sync_file::kCloud, ""));
  if (!localId.empty()) rows.append(DMMD5::GeneratMD5Dic(localId, md5, download_sync_file::kLocal, localPath));
  if (rows.count() > 0) md5Dao_->saveRows(rows, 0, false);
}

// ---- outbox steps ----

void DownloadSyncFileHandler::generateDic(const base::Value& resource) { setResourceDic(resource); }

void DownloadSyncFileHandler::saveToDataBase(const base::Value& resource, int) {
  base::Value row = resource;  // shares the dictionary: the job below reads the target from it
  row.set(DMSyncFile::kLocalUri, targetPath_);
  row.set(DMSyncFile::kLocate, download_sync_file::kLocal);
  if (row[DMSyncFile::kStatus].stringValue() != "0")
    row.set(DMSyncFile::kStatus, download_sync_file::kPlaceholderStatus);
  fileDao_->save(row, kTaskMsgSyncFilesChanged, false);
}

base::Value DownloadSyncFileHandler::generateJson(const base::Value&) { return {}; }

void DownloadSyncFileHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.taskId = resource[DMSyncFile::kFileId].stringValue();
  task.tableName = DMSyncFile::kTableName;
}

void DownloadSyncFileHandler::generateMainJob(base::Value jobList, const base::Value&, TaskEntity& task,
                                              const base::Value& resource) {
  JobInfoEntity job;
  job.command = JobInfoEntity::kCommandDownload;
  // A cloud file is the user's own: it comes from the API host over HTTPS with the session's
  // credentials, never from the plain download host, and no larger than its listed size.
  job.URL = ApiURL::user(kContentPath, {cloudFileIdOfTask(task.taskId)});
  const base::Value meta = base::Json::parse(resource[DMSyncFile::kMetaData].stringValue());
  if (meta["fileSize"].isNumber() && meta["fileSize"].longLongValue() > 0) {
    job.json = base::Json::write(base::Value::dictionary({{JobInfoEntity::kDownloadMaxBytes, meta["fileSize"]}}));
  }
  job.taskId = task.taskId;
  job.setStatus(kRunnableJobStatus - static_cast<int>(jobList.count()));
  job.header = JobInfoEntity::kHeaderJson;
  job.isMainJob = true;
  job.fileURL = resource[DMSyncFile::kLocalUri].stringValue();
  jobList.append(JobInfoEntity::generateJobDic(job));
}

// The cloud file's address on the download host, which keys the image cache and its row: the
// placeholder's, else (a task of an older client) the job's own address.
std::string DownloadSyncFileHandler::cloudPathOfTask(const std::string& taskId, const std::string& url) {
  const std::string uri = fileDao_->getRowWithFileId(taskId)[DMSyncFile::kUri].stringValue();
  return uri.empty() ? download_sync_file::pathOnDownloadHost(url) : uri;
}

void DownloadSyncFileHandler::sentTaskSuccessed(const base::Value& result, int) {
  const std::string destination = result[UpLoadResource::kKeyDstPath].stringValue();
  const std::string taskId = getTaskId(result);
  if (destination.empty()) return;
  const std::string path = cloudPathOfTask(taskId, result[UpLoadResource::kKeyURL].stringValue());
  const std::string url = download_sync_file::downloadHost() + path;

  // The image cache now answers the download address with the phone copy (a link left by an
  // earlier copy gives way; a real cache file stays).
  const std::string linkPath = net::ImageCache::shared()->cachePathForKey(url);
  if (download_sync_file::isSymbolicLink(linkPath)) base::FileUtil::removeItem(linkPath);
  createSoftWithUrl(url, destination);
  const std::string cloudFileId = cloudFileIdOfTask(taskId);
  const base::Value cloudRow = cloudFileId.empty() ? base::Value() : getCloudFileByFileID(cloudFileId);
  const std::string localId = DMSyncFile::localIdOfPath(destination);
  const std::string md5 = getBigFileMd5(destination);
  createOrLinkthumbFile(cloudRow, destination, localId);
  setCloudFileStatusWith(taskId);
  if (!localId.empty()) {
    base::Value settled = base::Value::dictionary({{DMSyncFile::kFileId, localId}});
    download_sync_file::setPhoneDates(settled, destination);
    fileDao_->updateByPrimeKeyValue(settled, base::Value(taskId), 0, false);
  }
  // A download queued in an earlier run does not know its cloud file: only the phone side
  // is recorded then.
  if (!md5.empty()) saveMd5Pair(cloudRow.isDictionary() ? cloudFileId : "", localId, md5, destination);
  fileDao_->updateCloudSyncfileStateByUrl(path, kTaskMsgSyncFilesChanged);
}

void DownloadSyncFileHandler::sentTaskFailedwithData(const base::Value& result, int type) {
  TLOG_WARN("send task Failed . messagetype:%d", type);
  const std::string taskId = getTaskId(result);
  const std::string url = result[UpLoadResource::kKeyURL].stringValue();
  const std::string path = url.empty() ? std::string() : cloudPathOfTask(taskId, url);
  fileDao_->deleteByPrimeKey(base::Value(taskId), 0, false);
  if (!path.empty()) fileDao_->updateCloudSyncfileStateByUrl(path, kTaskMsgSyncFilesChanged);
}

// ---- the running-download counts ----

void DownloadSyncFileHandler::setCloudFileStatusWith(const std::string& cloudFileId, const std::string& targFileId) {
  auto& shared = download_sync_file::running();
  std::lock_guard<std::mutex> lock(shared.mutex);
  fileDao_->updateByPrimeKeyValue(
      base::Value::dictionary({{DMSyncFile::kStatus, download_sync_file::kDownloadingStatus}}),
      base::Value(cloudFileId), 0, false);
  shared.downloadDictionary[cloudFileId] += 1;
  shared.downloadFileMap[targFileId] = cloudFileId;
}

void DownloadSyncFileHandler::setCloudFileStatusWith(const std::string& taskId) {
  auto& shared = download_sync_file::running();
  std::lock_guard<std::mutex> lock(shared.mutex);
  const auto entry = shared.downloadFileMap.find(taskId);
  if (entry == shared.downloadFileMap.end()) return;
  const std::string cloudFileId = entry->second;
  const int count = shared.downloadDictionary[cloudFileId] - 1;
  if (count < 1) {
    fileDao_->updateByPrimeKeyValue(base::Value::dictionary({{DMSyncFile::kStatus, "0"}}), base::Value(cloudFileId), 0,
                                    false);
    shared.downloadDictionary.erase(cloudFileId);
  } else {
    shared.downloadDictionary[cloudFileId] = count;
  }
  shared.downloadFileMap.erase(entry);
}

std::string DownloadSyncFileHandler::cloudFileIdOfTask(const std::string& taskId) {
  auto& shared = download_sync_file::running();
  std::lock_guard<std::mutex> lock(shared.mutex);
  const auto entry = shared.downloadFileMap.find(taskId);
  return entry == shared.downloadFileMap.end() ? "" : entry->second;
}

int DownloadSyncFileHandler::runningDownloadsOf(const std::string& cloudFileId) {
  auto& shared = download_sync_file::running();
  std::lock_guard<std::mutex> lock(shared.mutex);
  const auto entry = shared.downloadDictionary.find(cloudFileId);
  return entry == shared.downloadDictionary.end() ? 0 : entry->second;
}

// ---- rows, thumbnails, links ----

base::Value DownloadSyncFileHandler::getCloudFileByFileID(const std::string& fileId) {
  base::Value rows = fileDao_->searchWithSQL(
      "SELECT * FROM _sync_files WHERE _sync_files_file_id = :id AND "
      "(_sync_files_locate IS NULL OR _sync_files_locate != 'local') LIMIT 1",
      base::Value::dictionary({{"id", fileId}}), 0, true);
  return rows.count() > 0 ? rows[0] : base::Value();
}

void DownloadSyncFileHandler::createOrLinkthumbFile(const base::Value& cloudRow, const std::string& localPath,
                                                    const std::string& localFileId) {
  const std::string subUri = cloudRow[DMSyncFile::kSubUri].stringValue();
  const std::string thumbnail = DMSyncFile::thumbnailPathOfLocalId(localFileId);
  if (!subUri.empty() && !thumbnail.empty()) {
    const std::string cached = net::ImageCache::shared()->cachePathForKey(CampusSingleton::convertNeedPath(subUri));
    if (!cached.empty() && base::FileUtil::exists(cached)) {
      // A thumbnail left under a reused local id belongs to an earlier file.
      base::FileUtil::removeItem(thumbnail);
      if (base::FileUtil::symlink(cached, thumbnail)) return;
    }
  }
  SyncFileHandler::CreateLocalFileThumbImage(localPath);
}

bool DownloadSyncFileHandler::createSoftWithUrl(const std::string& key, const std::string& path) {
  return DMSyncFile::linkCacheKeyToFile(key, path);
}

void DownloadSyncFileHandler::dropLocalRecordsOf(const std::string& path) {
  auto md5Dao = std::make_shared<MD5DAO>();
  const base::Value rows = md5Dao->searchWithSQL(
      "SELECT _file_md5_file_id FROM _file_md5 WHERE _file_md5_loacate = 'local' AND _file_md5_local_url = :path "
      "AND _file_md5_user_id = :user",
      base::Value::dictionary({{"path", path}, {"user", md5Dao->userId()}}), 0, true);
  for (std::size_t i = 0; i < rows.count(); ++i) md5Dao->deleteRowOfFileId(rows[i][DMMD5::kFileId].stringValue());
}

std::string DownloadSyncFileHandler::getBigFileMd5(const std::string& path) { return DMMD5::md5OfFile(path); }

void DownloadSyncFileHandler::setDownloadFile(base::Value row) { download_sync_file::waitingRow() = std::move(row); }

base::Value DownloadSyncFileHandler::downloadFile() { return download_sync_file::waitingRow(); }
