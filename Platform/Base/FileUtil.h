// File-system operations on paths: existence, attributes, reading and writing whole files,
// listings, copies, links and cache clean-up.
//
// Every operation reports failure through its result (false, nullopt, an empty list) and a
// logged line; none throws. "Absent" is not an error where the caller asked for absence
// (removeItem of a missing path succeeds). Listings are sorted by path, byte-wise, so that
// "first match wins" rules do not depend on the file system's order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

struct FileAttributes {
  std::uint64_t size = 0;          // bytes; 0 for a directory
  double modificationDate = 0;     // seconds since 1970
  std::uint64_t fileNumber = 0;    // inode number
  bool isDirectory = false;
};

class FileUtil {
 public:
  FileUtil() = delete;

  // Existence and attributes. Symlinks are followed.
  static bool exists(const std::string& path);
  static bool isDirectory(const std::string& path);
  // nullopt when the path does not exist or cannot be read.
  static std::optional<std::uint64_t> fileSize(const std::string& path);
  static std::optional<double> modificationDate(const std::string& path);
  static bool setModificationDate(const std::string& path, double secondsSince1970);
  static std::optional<FileAttributes> attributes(const std::string& path);

  // Creates a folder; with intermediates, every missing parent too. An existing folder is
  // success.
  static bool createDirectory(const std::string& path, bool withIntermediates = true);

  // Writes all of `bytes` to the open `fd`, retrying short writes and interrupts; false on an
  // error. A single write(2) carries the whole text in the common case.
  static bool writeAll(int fd, std::string_view bytes);
  // Writes `bytes` to `path`. Atomic: into a new temporary file in the same folder, flushed
  // to disk, then renamed over `path`, so a reader sees the old or the new content, never a
  // mix, and a crash leaves no partial file. Non-atomic: truncate and write in place.
  static bool writeFile(const std::string& path, std::string_view bytes, bool atomically = true);
  // Atomic write of a file only its owner may read or write (mode 0600 from the first byte,
  // whatever the mode of the file it replaces). For secrets and per-device records.
  static bool writePrivateFile(const std::string& path, std::string_view bytes);

  // The whole file as bytes; nullopt when it is missing, a directory or unreadable.
  static std::optional<std::string> readFile(const std::string& path);
  // The whole file as UTF-8 text; nullopt as readFile, and when the bytes are not valid UTF-8.
  static std::optional<std::string> readText(const std::string& path);

  // Removes a file, link or folder with everything in it. A missing path is success.
  static bool removeItem(const std::string& path);
  // Renames `from` to `to` (falls back to copy + remove across file systems). Fails when `to`
  // exists. Logs the reason on failure.
  static bool moveItem(const std::string& from, const std::string& to);
  // Copies a file or a folder tree. Fails when `to` exists.
  static bool copyItem(const std::string& from, const std::string& to);
  // Copies only when `to` does not exist yet; true when `to` exists afterwards.
  static bool copyIfAbsent(const std::string& from, const std::string& to);
  // A second name for the same file (link(2)); both must be on one file system.
  static bool hardLink(const std::string& existing, const std::string& newPath);
  static bool symlink(const std::string& target, const std::string& linkPath);
  // The canonical absolute path (symlinks, "." and ".." resolved); nullopt when missing.
  static std::optional<std::string> realPath(const std::string& path);
  // True when the path lies inside `folder` (both canonicalised; the folder itself is not
  // inside). A path that is gone is judged by its folder.
  static bool isInsideFolder(const std::string& path, const std::string& folder);

  // Names of the entries directly in `dir` (no "." or ".."), sorted.
  static std::vector<std::string> contentsOfDirectory(const std::string& dir);
  // Every entry beneath `dir`, deep, as paths relative to `dir` ("a", "a/b.txt"), sorted by
  // path. Symlinked folders are listed but not descended.
  static std::vector<std::string> enumerate(const std::string& dir);
  // As enumerate, folders only.
  static std::vector<std::string> enumerateDirectories(const std::string& dir);

  // Deletes regular files directly in `dir` whose modification date is more than
  // `maxAgeSeconds` before `now` (seconds since 1970; 0 means the current time). The oldest
  // go first and at most `maxCount` files are deleted per call, so a large backlog is cleared
  // over several starts. Returns the number deleted.
  static std::size_t removeOlderThan(const std::string& dir, double maxAgeSeconds,
                                     std::size_t maxCount, double now = 0);
  // Deletes the regular files directly in `dir` whose extension is `ext` (without the dot,
  // compared exactly). Returns the number deleted.
  static std::size_t deleteFilesWithExtension(const std::string& dir, std::string_view ext);

  // Creates a new empty file "<dir>/<stem>.<ext>" with O_EXCL; when that name is taken,
  // "<stem>_1.<ext>", "<stem>_2.<ext>", ... An existing file is never touched. `ext` may be
  // empty (no dot). `stem` and `ext` must be single path segments. Returns the path, or
  // nullopt on failure.
  static std::optional<std::string> createUniqueFile(const std::string& dir,
                                                     std::string_view stem,
                                                     std::string_view ext);

 private:
  static bool writeAtomically(const std::string& path, std::string_view bytes,
                              std::optional<unsigned> forcedMode);
};

}  // namespace base
