// The one place that turns the app's folder names into paths and creates the folders on demand.
//
// The rule between Caches and Library: everything these operations hand out can be fetched from
// the server or copied from the bundle again (voice clips, picked media, wallpapers, letter
// papers, page caches, download staging), so it all lives under Library/Caches, which the
// system may clear. Library outside Caches holds only what cannot be had again (the database,
// settings), and is never reached through a folder name here, except by the typed operations
// that callers name with a path type on purpose.
//
// Folder names and subpaths are relative paths of the app's own making; an id from outside goes
// through base::AppFolders::safeFileName first. A name that is absolute or holds an empty, "."
// or ".." segment is refused (empty result), so no name can leave its base folder.
//
// All operations are thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PersistentDirectory {
 public:
  PersistentDirectory() = delete;

  // Path types of the typed operations.
  enum PathType { kDocuments = 0, kLibrary = 1, kTmp = 2 };

  // Whether a server id may stand as a folder or file name component as it is: not empty,
  // [0-9A-Za-z_-] only, at most kPlainIdMax long. Anything else is not cached under its name.
  static constexpr std::size_t kPlainIdMax = 64;
  static bool isPlainId(std::string_view id);

  // Caches/`name`, created with intermediates. "" for a refused name.
  static std::string persistentDirectory(std::string_view name);
  // The same path, not created: for a reader that finds nothing when the folder is missing.
  static std::string persistentDirectoryPath(std::string_view name);
  // `fileName` inside Caches/"cache". "" for a refused name.
  static std::string cachePath(std::string_view fileName);
  // The staging folder of partial downloads, Caches/"downloadTmp" (see the rule above).
  static std::string createTmpFilePath();

  // True for a path inside a folder the app stages its own files in (tmp, the voice records,
  // the exports): only such a file is the app's to move or remove after an upload.
  static bool isStagedByApp(const std::string& path);

  static std::string documentPath();
  static std::string libraryPath();
  static std::string tmpPath();
  // The base folder of a path type; nullopt for any other number.
  static std::optional<std::string> pathForType(int type);
  // The base folder of `type` joined with `subpath` (nullopt for an unknown type or a refused
  // subpath); the create form also creates the folder with intermediates.
  static std::optional<std::string> pathWithSubpath(std::string_view subpath, int type);
  static std::optional<std::string> createPathWithSubpath(std::string_view subpath, int type);

  // Copies the bundle resource `fileName` to Caches/`folder`/`fileName` unless a file of that
  // name is already there. False when the resource is missing or the copy failed.
  // `caches` names the Caches folder to copy into; empty means the current app folder's (a
  // copy on a worker names the one that was current when it was started).
  static bool moveFilesBuddleToDocs(std::string_view fileName, std::string_view folder,
                                    const std::string& caches = {});
  static void moveFilesArrBuddleToDocs(const std::vector<std::string>& fileNames,
                                       std::string_view folder);

  // Where a song of the music library is exported to: Caches/"Export"/ + the song's library id
  // as a safe file name + the source's extension (letters and digits, at most 8, else none).
  // Named by the library's id, never by the title, so two songs of one title stay two files and
  // the same song finds its earlier export. "" when the folder cannot be made.
  static std::string exportedSongPath(std::string_view persistentID, std::string_view assetPath);
  // The extension exportedSongPath keeps ("" when the path has none it would keep).
  static std::string plainExtension(std::string_view path);

  // Every entry below `folder` (deep), each as folder + "/" + relative path; the second keeps
  // folders only.
  static std::vector<std::string> readAllFilesOfDoc(const std::string& folder);
  static std::vector<std::string> readAllDocs(const std::string& folder);

  // Moves an item; on failure logs the reason and returns false.
  static bool reNameOldPath(const std::string& oldPath, const std::string& newPath);

  // Considers each path once per run: a file last modified more than 60 s before now gets the
  // current time as its modification date, so the image cache's age sweep keeps what it serves.
  static void updateModifiedDateForPath(const std::string& path);
};
