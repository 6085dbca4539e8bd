/*
 * Builds the paths of the app's folders and files and does the small file jobs around them. Names
 * given by callers pass a check for plain relative segments before they are joined to a base
 * folder, and a refused name comes back as an empty string, nullopt or false. Some functions
 * create the folder they name while others only compute its path, so the choice between them
 * matters. The one piece of shared state is the set of paths whose date was already considered.
 */
#include "Toolkit/PersistentDirectory.h"

#include <mutex>
#include <unordered_set>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"

namespace {

// A file's date is refreshed only when it is older than this at its first consideration.
constexpr double kRefreshAfterSeconds = 60.0;

// Plain relative segments only: nothing absolute, empty, "." or "..".
bool isPlainRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing slash is caught: for "a/" the second round starts at
  // 2, the size, and finds an empty segment. For "a" the start moves to 2, past the size of 1, and
  // the loop ends.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string cachesSubfolder(std::string_view name, const std::string& caches = {}) {
  // Checked before anything is created, so a refused name leaves no folder behind.
  if (!isPlainRelative(name)) return {};
  return base::AppFolders::ensureSubfolder(caches.empty() ? base::AppFolders::caches() : caches, name);
}

std::vector<std::string> prefixed(const std::string& folder, const std::vector<std::string>& relative) {
  std::vector<std::string> paths;
  paths.reserve(relative.size());
  for (const auto& entry : relative) paths.push_back(folder + "/" + entry);
  return paths;
}

}  // namespace

bool PersistentDirectory::isPlainId(std::string_view id) {
  if (id.empty() || id.size() > kPlainIdMax) return false;
  for (char c : id) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

std::string PersistentDirectory::plainExtension(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A dot before the last slash belongs to a folder name: "a.b/song" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  const std::string_view ext = path.substr(dot + 1);
  if (ext.empty() || ext.size() > 8) return {};
  for (char c : ext) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!plain) return {};
  }
  return std::string(ext);
}

std::string PersistentDirectory::exportedSongPath(std::string_view persistentID, std::string_view assetPath) {
  const std::string folder = persistentDirectory("Export");
  // The ID is turned into a file name first, since it is not held to the plain segment rule here.
  const std::string name = base::AppFolders::safeFileName(persistentID);
  if (folder.empty() || name.empty()) return {};
  const std::string ext = plainExtension(assetPath);
  // The dot is added only with an extension, so an asset path without a plain one gives just the
  // name.
  return folder + "/" + name + (ext.empty() ? "" : "." + ext);
}

std::string PersistentDirectory::persistentDirectory(std::string_view name) {
  return cachesSubfolder(name);
}

// Computes the path without creating the folder, unlike persistentDirectory, so isStagedByApp can
// ask about folders without making them.
std::string PersistentDirectory::persistentDirectoryPath(std::string_view name) {
  if (!isPlainRelative(name)) return {};
  const std::string caches = base::AppFolders::caches();
  return caches.empty() ? std::string() : caches + "/" + std::string(name);
}

std::string PersistentDirectory::cachePath(std::string_view fileName) {
  // A slash is refused as well, because the file must lie directly in the cache folder and no
  // deeper folder is created for it.
  if (!isPlainRelative(fileName) || fileName.find('/') != std::string_view::npos) return {};
  const std::string folder = cachesSubfolder("cache");
  if (folder.empty()) return {};
  return folder + "/" + std::string(fileName);
}

std::string PersistentDirectory::createTmpFilePath() { return cachesSubfolder("downloadTmp"); }

bool PersistentDirectory::isStagedByApp(const std::string& path) {
  for (const std::string& folder :
       {base::AppFolders::tmp(), persistentDirectoryPath("voice"), persistentDirectoryPath("Export")}) {
    if (base::FileUtil::isInsideFolder(path, folder)) return true;
  }
  return false;
}

std::string PersistentDirectory::documentPath() { return base::AppFolders::documents(); }
std::string PersistentDirectory::libraryPath() { return base::AppFolders::library(); }
std::string PersistentDirectory::tmpPath() { return base::AppFolders::tmp(); }

std::optional<std::string> PersistentDirectory::pathForType(int type) {
  switch (type) {
    case kDocuments: return documentPath();
    case kLibrary: return libraryPath();
    case kTmp: return tmpPath();
    // An unknown type is passed on as nullopt by the subpath functions, so no path is built on a
    // missing base.
    default: return std::nullopt;
  }
}

std::optional<std::string> PersistentDirectory::pathWithSubpath(std::string_view subpath, int type) {
  auto base = pathForType(type);
  if (!base) return std::nullopt;
  // Callers build subpaths with a leading "/" ("/Caches/<user>/..."); one is allowed.
  if (!subpath.empty() && subpath.front() == '/') subpath.remove_prefix(1);
  // Tested after the one leading slash is gone: "/Caches/a" passes as "Caches/a", while
  // "//Caches", "/" and "" are refused.
  if (!isPlainRelative(subpath)) return std::nullopt;
  return *base + "/" + std::string(subpath);
}

std::optional<std::string> PersistentDirectory::createPathWithSubpath(std::string_view subpath,
                                                                      int type) {
  auto path = pathWithSubpath(subpath, type);
  // The whole path becomes a folder, including its last segment, so a file's path should not be
  // given here.
  if (path) base::FileUtil::createDirectory(*path);
  return path;
}

bool PersistentDirectory::moveFilesBuddleToDocs(std::string_view fileName, std::string_view folder,
                                                const std::string& caches) {
  if (!isPlainRelative(fileName) || fileName.find('/') != std::string_view::npos) return false;
  // An empty `caches` means the app's own caches folder. The folder is made before the resource is
  // looked up, so it exists even when the bundle has no such file.
  const std::string dir = cachesSubfolder(folder, caches);
  if (dir.empty()) return false;
  auto source = base::Bundle::pathForResource(fileName, "");
  if (!source) return false;
  return base::FileUtil::copyIfAbsent(*source, dir + "/" + std::string(fileName));
}

void PersistentDirectory::moveFilesArrBuddleToDocs(const std::vector<std::string>& fileNames,
                                                   std::string_view folder) {
  // Results are dropped: a name that fails does not keep the rest from being copied.
  for (const auto& name : fileNames) moveFilesBuddleToDocs(name, folder);
}

std::vector<std::string> PersistentDirectory::readAllFilesOfDoc(const std::string& folder) {
  // The listing is relative to the folder, so each entry gets the folder put in front to be usable
  // as a path.
  return prefixed(folder, base::FileUtil::enumerate(folder));
}

std::vector<std::string> PersistentDirectory::readAllDocs(const std::string& folder) {
  return prefixed(folder, base::FileUtil::enumerateDirectories(folder));
}

bool PersistentDirectory::reNameOldPath(const std::string& oldPath, const std::string& newPath) {
  if (base::FileUtil::moveItem(oldPath, newPath)) return true;
  TLOG_TRACE("rename %s -> %s failed", oldPath.c_str(), newPath.c_str());
  return false;
}

void PersistentDirectory::updateModifiedDateForPath(const std::string& path) {
  static std::mutex mutex;
  static std::unordered_set<std::string> considered;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Each path is considered once per run, and later calls return here. It is entered before the
    // file is looked at, so a path without a file counts as considered too.
    if (!considered.insert(path).second) return;
  }
  // The lock is already released, so slow file access does not hold up other threads; the insert
  // above lets just one caller per path get this far.
  auto modified = base::FileUtil::modificationDate(path);
  if (!modified) return;
  const double now = base::Clock::now();
  // With now at 1000, a file dated 930 is set to 1000 and one dated 950 is left alone, which
  // spares a write for recent files.
  if (*modified < now - kRefreshAfterSeconds) base::FileUtil::setModificationDate(path, now);
}
