/*
 * File and folder operations over POSIX calls and std::filesystem that report failure through
 * their return value, mostly with a log line, instead of throwing by design. Whole-file
 * replacement goes through writeAtomically, which fills a temporary file in the target's folder
 * and renames it over the target. The folder clean-up functions take their candidates from
 * regularFilesIn, so they do not touch links or subfolders. Moving falls back on copying and
 * removing when the two paths lie on different file systems. The only shared state is the seed and
 * counter behind temporary names, which threads may use at the same time.
 */
#include "Platform/Base/FileUtil.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"

namespace base {
namespace {

namespace fs = std::filesystem;

// The process's file-mode mask, read without changing it (umask() would, for a moment, for
// every thread); 022 when it cannot be read.
mode_t currentUmask() {
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (!status) return 022;
  unsigned mask = 022;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    // The field is printed in octal, hence %o. If no line matches, mask keeps its 022.
    if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
  }
  std::fclose(status);
  return static_cast<mode_t>(mask & 0777);
}

// Creates a file of its own beside `dir`/`name` for an atomic write, ".<name>.tmp-" and six
// letters, opened for writing with `mode` as open() applies it (the process's mask taken off:
// mkstemp's 0600 would need a mode change, and the mask read, for every new file). Returns the
// descriptor (its path in `temp`), or -1 with errno set.
int createTemporaryBeside(const std::string& dir, const std::string& name, mode_t mode, std::string& temp) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // Initialised once, on the first call, which C++ makes thread-safe. GRND_NONBLOCK keeps a write
  // from stalling while the kernel's random pool is not ready yet; the clock and process id then
  // serve as the seed.
  static const std::uint64_t seed = [] {
    std::uint64_t value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value))
      value = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
              (static_cast<std::uint64_t>(::getpid()) << 32);
    return value;
  }();
  static std::atomic<std::uint64_t> next{0};
  const std::string prefix = dir + "/." + name + ".tmp-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    // splitmix64 of the seed and a count: names differ between writes, threads and processes.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (next.fetch_add(1, std::memory_order_relaxed) + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    temp = prefix;
    // sizeof counts the terminating zero, so 62 letters are in use. Each round takes the remainder
    // as a letter and divides it away, reading z as a base-62 number from its lowest digit.
    for (int i = 0; i < 6; ++i, z /= sizeof kLetters - 1) temp += kLetters[z % (sizeof kLetters - 1)];
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // O_EXCL makes open() fail rather than reuse an existing file or follow a link of that name.
    // Only such a clash is worth another name; other errors, like a missing folder, would repeat
    // and are returned at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// A double resolves present-day times to roughly a quarter of a microsecond, so file dates closer
// together than that can compare equal.
double timespecSeconds(const struct timespec& ts) {
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double nowSeconds() {
  struct timespec ts {};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return timespecSeconds(ts);
}

// The folder part is never empty, so callers can append "/" and a name: "a.txt" gives "." and
// "a.txt", "/a.txt" gives "/" and "a.txt", "x/y/a.txt" gives "x/y" and "a.txt".
std::pair<std::string, std::string> splitDirName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  if (slash == 0) return {"/", path.substr(1)};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

// Keeps a caller's name from leaving its folder. A zero byte is refused because the C calls would
// cut the path there. An empty string passes, so callers test for that separately.
bool isSingleSegment(std::string_view s) {
  return s.find('/') == std::string_view::npos && s.find('\0') == std::string_view::npos &&
         s != "." && s != "..";
}

std::vector<std::string> enumerateImpl(const std::string& dir, bool directoriesOnly) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    TLOG_ERROR("cannot list %@: %@", dir, ec.message());
    return out;
  }
  const fs::path base(dir);
  for (fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
    if (ec) {
      TLOG_ERROR("listing %@ stopped: %@", dir, ec.message());
      break;
    }
    std::error_code typeEc;
    // is_directory follows links, so a link to a folder needs the second test to be left out. The
    // iterator does not descend into such links either, which rules out endless loops.
    bool isDir = it->is_directory(typeEc) && !it->is_symlink(typeEc);
    if (directoriesOnly && !isDir) continue;
    // Paths are given relative to `dir`, such as "sub/a.txt", and sorted below because the file
    // system returns entries in no defined order.
    out.push_back(it->path().lexically_relative(base).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Regular files (not links, not folders) directly in `dir`, with their modification dates.
std::vector<std::pair<double, std::string>> regularFilesIn(const std::string& dir) {
  std::vector<std::pair<double, std::string>> files;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    TLOG_ERROR("cannot list %@: %@", dir, ec.message());
    return files;
  }
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string path = it->path().string();
    struct stat st {};
    // lstat looks at the entry itself, so a link to a regular file is skipped. An entry that
    // vanished since it was listed is skipped as well.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    files.emplace_back(timespecSeconds(st.st_mtim), path);
  }
  return files;
}

}  // namespace

// write() may take fewer bytes than asked, so the loop advances by what was accepted, and it
// retries when a signal interrupts. On failure errno is left for the caller to read. Empty input
// succeeds without a write.
bool FileUtil::writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// stat follows links, so a link whose target is gone counts as absent here.
bool FileUtil::exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool FileUtil::isDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder gives 0, not an empty result; only a path that cannot be examined gives nothing.
std::optional<std::uint64_t> FileUtil::fileSize(const std::string& path) {
  auto attrs = attributes(path);
  if (!attrs) return std::nullopt;
  return attrs->size;
}

std::optional<double> FileUtil::modificationDate(const std::string& path) {
  auto attrs = attributes(path);
  if (!attrs) return std::nullopt;
  return attrs->modificationDate;
}

bool FileUtil::setModificationDate(const std::string& path, double secondsSince1970) {
  // Beyond what a time_t can hold (and what any real date needs): refused, not converted.
  if (!std::isfinite(secondsSince1970) || std::fabs(secondsSince1970) > 1e15) {
    TLOG_ERROR("refusing modification date %f for %@", secondsSince1970, path);
    return false;
  }
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // leave the access time alone
  // Rounding down keeps the nanoseconds non-negative for dates before 1970, as utimensat requires:
  // -1.25 becomes -2 seconds plus 750000000 nanoseconds.
  double whole = std::floor(secondsSince1970);
  times[1].tv_sec = static_cast<time_t>(whole);
  times[1].tv_nsec = static_cast<long>((secondsSince1970 - whole) * 1e9);
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    TLOG_ERROR("cannot set modification date of %@: %@", path, errnoText(errno));
    return false;
  }
  return true;
}

std::optional<FileAttributes> FileUtil::attributes(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileAttributes a;
  // Since stat follows links, type, size, date and file number all describe a link's target.
  a.isDirectory = S_ISDIR(st.st_mode);
  a.size = a.isDirectory ? 0 : static_cast<std::uint64_t>(st.st_size);
  a.modificationDate = timespecSeconds(st.st_mtim);
  a.fileNumber = static_cast<std::uint64_t>(st.st_ino);
  return a;
}

bool FileUtil::createDirectory(const std::string& path, bool withIntermediates) {
  if (path.empty()) return false;
  // An existing folder is a success, so callers may ask for the same folder repeatedly.
  if (isDirectory(path)) return true;
  std::error_code ec;
  if (withIntermediates) {
    fs::create_directories(path, ec);
  } else {
    fs::create_directory(path, ec);
  }
  // The folder is looked at again because the calls may report no error although something other
  // than a folder holds the path; the log then has no system message and uses its own text.
  if (ec || !isDirectory(path)) {
    TLOG_ERROR("cannot create folder %@: %@", path, ec ? ec.message() : std::string("not a directory"));
    return false;
  }
  return true;
}

bool FileUtil::writeFile(const std::string& path, std::string_view bytes, bool atomically) {
  if (path.empty() || path.back() == '/') return false;
  if (!atomically) {
    // O_TRUNC empties the file at once, so on this path a reader can see it empty or half written,
    // and a failure does not bring the old content back.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      TLOG_ERROR("cannot open %@ for writing: %@", path, errnoText(errno));
      return false;
    }
    bool ok = FileUtil::writeAll(fd, bytes);
    // Saved before close(), which may overwrite errno. An error from close() counts only if the
    // writing had succeeded, so the first failure is the one reported.
    int err = errno;
    if (::close(fd) != 0 && ok) {
      ok = false;
      err = errno;
    }
    if (!ok) TLOG_ERROR("cannot write %@: %@", path, errnoText(err));
    return ok;
  }

  return writeAtomically(path, bytes, std::nullopt);
}

// Mode 0600 is forced even when the replaced file was open to others, and the temporary file has
// it from its creation, so the bytes are never readable by other users on the way.
bool FileUtil::writePrivateFile(const std::string& path, std::string_view bytes) {
  if (path.empty() || path.back() == '/') return false;
  return writeAtomically(path, bytes, 0600);
}

// The order matters: mode, content and fsync are finished on the temporary file before rename()
// puts it in place. Readers therefore see the complete old or the complete new file, and a failure
// before the rename leaves the old one as it was. The temporary file shares the target's folder
// because rename() cannot cross file systems.
bool FileUtil::writeAtomically(const std::string& path, std::string_view bytes,
                               std::optional<unsigned> forcedMode) {
  auto [dir, name] = splitDirName(path);
  // Keep the permissions of the file being replaced; a new file is made as open() makes one
  // (the process's mask applies: an owner-only program makes it 0600).
  struct stat old {};
  mode_t mode = 0644;
  bool exactMode = true;
  if (forcedMode) {
    mode = static_cast<mode_t>(*forcedMode);
  } else if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    // Without an old file or a forced mode, the mode that open() produced stands and fchmod is
    // skipped.
    exactMode = false;
  }
  std::string temp;
  int fd = createTemporaryBeside(dir, name, mode, temp);
  if (fd < 0) {
    TLOG_ERROR("cannot create a temporary file beside %@: %@", path, errnoText(errno));
    return false;
  }
  // The mask may have taken bits of a mode that is to be kept as it is.
  bool ok = (!exactMode || ::fchmod(fd, mode) == 0) && FileUtil::writeAll(fd, bytes) && ::fsync(fd) == 0;
  // The chain above stops at its first failure, so errno belongs to that step; it is saved before
  // close, unlink and logging can change it.
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    TLOG_ERROR("cannot write %@: %@", path, errnoText(err));
    return false;
  }
  // Make the rename itself durable.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the new content is already in place, so a failure to sync the folder does not
  // turn the result into false.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

std::optional<std::string> FileUtil::readFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is an ordinary outcome for callers and is not logged; other open errors are.
    if (errno != ENOENT) TLOG_ERROR("cannot open %@: %@", path, errnoText(errno));
    return std::nullopt;
  }
  struct stat st {};
  // open() with O_RDONLY also succeeds on a folder, so the type has to be checked on the
  // descriptor.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    TLOG_ERROR("not a readable file: %@", path);
    return std::nullopt;
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  // Reads until end of file instead of trusting st_size, which is only a reservation hint: the
  // file may grow or shrink meanwhile, and files under /proc report size 0.
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      TLOG_ERROR("cannot read %@: %@", path, errnoText(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

std::optional<std::string> FileUtil::readText(const std::string& path) {
  auto bytes = readFile(path);
  if (!bytes) return std::nullopt;
  if (!isValidUtf8(*bytes)) {
    TLOG_ERROR("not UTF-8 text: %@", path);
    return std::nullopt;
  }
  return bytes;
}

// Removes folders with all they hold, and a link itself rather than its target. A path that is
// already gone counts as removed.
bool FileUtil::removeItem(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    TLOG_ERROR("cannot remove %@: %@", path, ec.message());
    return false;
  }
  return true;
}

bool FileUtil::moveItem(const std::string& from, const std::string& to) {
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) {
    TLOG_ERROR("cannot move %@: %@", from, errnoText(errno));
    return false;
  }
  // rename() would silently replace an existing file, so an occupied destination is refused first.
  // lstat makes a dangling link count as occupied too.
  if (::lstat(to.c_str(), &st) == 0) {
    TLOG_ERROR("cannot move %@ to %@: destination exists", from, to);
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EXDEV) {
    TLOG_ERROR("cannot move %@ to %@: %@", from, to, errnoText(errno));
    return false;
  }
  // Another file system: copy, then remove the original.
  if (!copyItem(from, to)) return false;
  // The original goes only after a complete copy. If removing it fails, the result is false
  // although the copy exists at `to`.
  return removeItem(from);
}

bool FileUtil::copyItem(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    TLOG_ERROR("cannot copy %@ to %@: destination exists", from, to);
    return false;
  }
  // Links are copied as links, not as the files they point to.
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (ec) {
    TLOG_ERROR("cannot copy %@ to %@: %@", from, to, ec.message());
    return false;
  }
  // A copy takes its source's modes; the process's mask applies to it as to any file it makes
  // (a bundled resource readable by all becomes the owner's alone in an owner-only program).
  const auto masked = static_cast<fs::perms>(currentUmask());
  auto restrict = [&](const fs::path& path) {
    // Links are passed over because fs::permissions would change their target, which may lie
    // outside the copy. With mask 077, a 0644 file has 0044 in common with it and ends up as 0600.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (ec || fs::is_symlink(st) || (st.permissions() & masked) == fs::perms::none) return;
    fs::permissions(path, st.permissions() & ~masked, fs::perm_options::replace, ec);
  };
  restrict(to);
  if (fs::is_directory(fs::symlink_status(to, ec)))
    for (const auto& entry : fs::recursive_directory_iterator(to, ec)) restrict(entry.path());
  return true;
}

// An existing destination is kept without comparing it to the source. A dangling link at `to`
// looks absent to exists(), but copyItem then refuses it.
bool FileUtil::copyIfAbsent(const std::string& from, const std::string& to) {
  if (exists(to)) return true;
  return copyItem(from, to);
}

// link() fails when newPath already exists or lies on another file system; nothing is replaced.
bool FileUtil::hardLink(const std::string& existing, const std::string& newPath) {
  if (::link(existing.c_str(), newPath.c_str()) != 0) {
    TLOG_ERROR("cannot link %@ to %@: %@", newPath, existing, errnoText(errno));
    return false;
  }
  return true;
}

bool FileUtil::symlink(const std::string& target, const std::string& linkPath) {
  // The leading :: is needed, since the bare name would find this method itself. The target is
  // stored as given and need not exist; a relative one is resolved from the link's folder.
  if (::symlink(target.c_str(), linkPath.c_str()) != 0) {
    TLOG_ERROR("cannot create symlink %@: %@", linkPath, errnoText(errno));
    return false;
  }
  return true;
}

std::optional<std::string> FileUtil::realPath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // With a null buffer realpath() allocates the result, which has to be released with free(). It
  // fails when any part of the path does not exist.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

// Both paths are resolved first, so "..", "." and links cannot make an outside file look like an
// inside one by its spelling.
bool FileUtil::isInsideFolder(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return false;
  const auto base = realPath(folder);
  if (!base) return false;
  // The file may be gone already (moved, say): its folder decides.
  auto real = realPath(path);
  if (!real) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return false;
    auto parent = realPath(slash == 0 ? "/" : path.substr(0, slash));
    if (!parent) return false;
    real = *parent + "/" + path.substr(slash + 1);
  }
  // The separator test stops a sibling with a common prefix: for folder "/data/app",
  // "/data/app2/x" matches nine characters but has "2" where "/" must stand. The length test
  // excludes the folder itself.
  return real->size() > base->size() + 1 && real->compare(0, base->size(), *base) == 0 &&
         (*real)[base->size()] == '/';
}

std::vector<std::string> FileUtil::contentsOfDirectory(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    TLOG_ERROR("cannot list %@: %@", dir, ec.message());
    return out;
  }
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) {
      TLOG_ERROR("listing %@ stopped: %@", dir, ec.message());
      break;
    }
    out.push_back(it->path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> FileUtil::enumerate(const std::string& dir) {
  return enumerateImpl(dir, false);
}

std::vector<std::string> FileUtil::enumerateDirectories(const std::string& dir) {
  return enumerateImpl(dir, true);
}

std::size_t FileUtil::removeOlderThan(const std::string& dir, double maxAgeSeconds,
                                      std::size_t maxCount, double now) {
  if (now <= 0) now = nowSeconds();
  auto files = regularFilesIn(dir);
  std::vector<std::pair<double, std::string>> stale;
  for (auto& f : files) {
    // The limit itself is still kept: with now 1000 and a maximum age of 300, a file dated 700
    // stays and one dated 699 goes.
    if (now - f.first > maxAgeSeconds) stale.push_back(std::move(f));
  }
  std::sort(stale.begin(), stale.end());  // oldest first; equal dates by path
  std::size_t removed = 0;
  for (const auto& f : stale) {
    // Only successful removals use up maxCount, so a file that cannot be removed does not take the
    // place of a later one. Sorting beforehand makes the cap fall on the oldest files.
    if (removed >= maxCount) break;
    if (::unlink(f.second.c_str()) == 0) {
      ++removed;
    } else {
      TLOG_ERROR("cannot remove %@: %@", f.second, errnoText(errno));
    }
  }
  return removed;
}

std::size_t FileUtil::deleteFilesWithExtension(const std::string& dir, std::string_view ext) {
  if (ext.empty()) return 0;
  std::size_t removed = 0;
  for (const auto& f : regularFilesIn(dir)) {
    const std::string& path = f.second;
    std::size_t slash = path.find_last_of('/');
    std::string_view name(path);
    if (slash != std::string::npos) name.remove_prefix(slash + 1);
    std::size_t dot = name.find_last_of('.');
    // `ext` comes without its dot, is case-sensitive and is matched against the part after the
    // last dot: "a.tar.gz" matches "gz" but not "tar.gz". A name whose only dot is the first
    // character, like ".gz", has no extension.
    if (dot == std::string_view::npos || dot == 0 || name.substr(dot + 1) != ext) continue;
    if (::unlink(path.c_str()) == 0) {
      ++removed;
    } else {
      TLOG_ERROR("cannot remove %@: %@", path, errnoText(errno));
    }
  }
  return removed;
}

std::optional<std::string> FileUtil::createUniqueFile(const std::string& dir,
                                                      std::string_view stem,
                                                      std::string_view ext) {
  if (dir.empty() || stem.empty() || !isSingleSegment(stem) ||
      (!ext.empty() && !isSingleSegment(ext))) {
    TLOG_ERROR("refusing unique file name %@.%@", stem, ext);
    return std::nullopt;
  }
  const std::string suffix = ext.empty() ? std::string() : "." + std::string(ext);
  constexpr int kMaxAttempts = 10000;
  for (int i = 0; i < kMaxAttempts; ++i) {
    std::string path = dir + "/" + std::string(stem);
    if (i > 0) path += "_" + std::to_string(i);
    path += suffix;
    // O_EXCL makes testing and claiming the name one step, so two callers cannot get the same
    // file. For "log" and "txt" the names tried are log.txt, log_1.txt, log_2.txt and so on up to
    // log_9999.txt. The file is left empty to hold the name for the caller.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    // Only a taken name leads to the next number; a missing folder or a lack of permission would
    // fail the same way for each one.
    if (errno != EEXIST) {
      TLOG_ERROR("cannot create %@: %@", path, errnoText(errno));
      return std::nullopt;
    }
  }
  TLOG_ERROR("no free name for %@ in %@", stem, dir);
  return std::nullopt;
}

}  // namespace base
