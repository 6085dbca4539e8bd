/*
 * Saves pictures and videos as new, time-stamped files in the album folder. Both public savers
 * check their input and choose an extension, then hand the bytes to writeNewFile(), which finds
 * the folder, reserves a name and writes. Failures come back as nullopt, and those in creating or
 * writing the album's file are also logged.
 */
#include "Platform/Base/PhotoAlbum.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"

namespace base {

namespace {

constexpr const char* kAlbumFolderName = "Photo Album";

std::string extensionOfPicture(std::string_view bytes) {
  // substr() clamps to the input's length, so data shorter than a signature simply fails to match.
  auto starts = [&](std::string_view sig) { return bytes.substr(0, sig.size()) == sig; };
  if (starts("\x89PNG")) return "png";
  if (starts("GIF8")) return "gif";
  return "jpg";
}

// The source's own extension when it is a plain word, else "mov".
std::string extensionOfVideo(const std::string& path) {
  std::string ext = pathExtension(path);
  // "mp4" is kept, while an empty extension or one of nine or more characters becomes "mov".
  if (ext.empty() || ext.size() > 8) return "mov";
  for (char c : ext) {
    // The cast matters because isalnum() is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c))) return "mov";
  }
  return ext;
}

}  // namespace

std::string PhotoAlbum::folder() {
  std::string path = Settings::getString("photo_album");
  if (path.empty()) return AppFolders::ensureSubfolder(AppFolders::documents(), kAlbumFolderName);
  if (!FileUtil::createDirectory(path, true)) {
    TLOG_ERROR("photo album: cannot create the folder %@", path);
    return {};
  }
  return path;
}

std::optional<std::string> PhotoAlbum::writeNewFile(std::string_view bytes, const std::string& extension) {
  const std::string dir = folder();
  if (dir.empty()) return std::nullopt;
  const std::string stamp = DateFormatter::cached("yyyyMMddHHmmss")->stringFromDate(Clock::now());
  // Created exclusively: an existing picture is never touched.
  const auto path = FileUtil::createUniqueFile(dir, "IMG_" + stamp, extension);
  if (!path) {
    TLOG_ERROR("photo album: cannot create a file in %@", dir);
    return std::nullopt;
  }
  // Opened without O_CREAT, since the file was already created above; if it has vanished since,
  // the save fails.
  const int fd = ::open(path->c_str(), O_WRONLY | O_CLOEXEC);
  // The order counts: a failed open stops the chain, and fsync runs only once the bytes are
  // written, so a path is returned only after the data was flushed.
  const bool ok = fd >= 0 && FileUtil::writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  // The file already exists by now, so a failed save removes it and leaves no partial picture in
  // the album.
  if (!ok) {
    ::unlink(path->c_str());
    TLOG_ERROR("photo album: cannot write %@", *path);
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> PhotoAlbum::saveImageData(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  return writeNewFile(bytes, extensionOfPicture(bytes));
}

std::optional<std::string> PhotoAlbum::saveVideoAtPath(const std::string& path) {
  struct stat st {};
  // stat() follows symbolic links, so a link to a regular file is accepted.
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // The whole video is held in memory, and read before any album file is created, so an unreadable
  // source leaves nothing behind.
  const auto bytes = FileUtil::readFile(path);
  if (!bytes || bytes->empty()) return std::nullopt;
  return writeNewFile(*bytes, extensionOfVideo(path));
}

}  // namespace base
