/*
 * Claims a name on disk by creating the picture and its thumbnail as empty files, then fills them
 * through later opens. Those opens never create a file, so reserve() has to succeed first and
 * discard() ends the use of the object. Failures come back as false or nullopt, and cleaning up is
 * left to the caller.
 */
#include "UI/GPUImage/PickerOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Logging.h"
#include "Toolkit/PersistentDirectory.h"

namespace {

constexpr int kMaxNameTries = 1000;

// O_EXCL makes the existence test and the creation one atomic step. reserve() reads errno straight
// after a failure, so nothing that may change it belongs in between.
bool createExclusively(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

// write() may take only part of the data, so the loop goes on from where it stopped. An
// interrupted call is repeated; a result of 0 counts as failure, so the loop cannot spin.
bool writeAll(int fd, const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string PickerOutputFile::folder() { return PersistentDirectory::persistentDirectory("image"); }

std::string PickerOutputFile::stamp() {
  return base::DateFormatter::cached("yyyyMMddHHmmss")->stringFromDate(base::Clock::now());
}

std::optional<PickerOutputFile> PickerOutputFile::reserve(const std::string& stamp, const std::string& suffix) {
  const std::string dir = folder();
  if (dir.empty()) return std::nullopt;
  for (int n = 0; n < kMaxNameTries; ++n) {
    const std::string name = n == 0 ? stamp + suffix : stamp + "-" + std::to_string(n) + suffix;
    const std::string path = dir + "/" + name;
    if (!createExclusively(path)) {
      // Only a taken name is worth another try, for example S.jpg, then S-1.jpg; other errors end
      // the search.
      if (errno == EEXIST) continue;
      TLOG_ERROR("picker: cannot create %@: %s", path, std::strerror(errno));
      return std::nullopt;
    }
    if (!createExclusively(path + "_thumbnail")) {
      // A stray thumbnail of that name: leave it and try the next name.
      ::unlink(path.c_str());
      continue;
    }
    return PickerOutputFile(path);
  }
  return std::nullopt;
}

bool PickerOutputFile::writeFile(const std::string& path, const base::Bytes& bytes) {
  if (bytes.empty()) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = writeAll(fd, bytes.data(), bytes.size());
  // Closed even after a failed write, and checked because close can report a delayed write error.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) TLOG_ERROR("picker: writing %@ failed", path);
  return written && closed;
}

bool PickerOutputFile::copyFrom(const std::string& source) const {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st{};
  // Only a regular file has a size to copy against. Testing before the output is opened leaves
  // that file untouched on refusal.
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  const int out = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (out < 0) {
    ::close(in);
    return false;
  }
  std::uint8_t piece[kCopyPiece];
  off_t copied = 0;
  bool ok = true;
  while (copied < st.st_size) {
    const ssize_t n = ::read(in, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || !writeAll(out, piece, static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
    copied += n;
  }
  ::close(in);
  // close comes first in the chain so that it runs even when the copy has already failed.
  ok = ::close(out) == 0 && ok && copied == st.st_size;
  if (!ok) TLOG_ERROR("picker: copying %@ failed", source);
  return ok;
}

void PickerOutputFile::discard() const {
  ::unlink(path_.c_str());
  ::unlink(thumbnailPath().c_str());
}
