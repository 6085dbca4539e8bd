/*
 * Gives access to a file by offset, using pread and pwrite so that no shared file position is
 * involved. open yields an object that owns one descriptor and a share of a mutex found by device
 * and inode. Reads, writes, flushes and size calls hold that mutex from start to end, so a slow
 * flush delays the other handles of the same file. The mutex orders handles within this process
 * only.
 */
#include "Platform/Base/RandomAccessFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include "Platform/Base/Logging.h"

namespace base {
namespace {

// One lock per file (device + inode), handed to every open handle of that file and dropped
// when the last handle goes.
std::shared_ptr<std::mutex> lockForFile(dev_t dev, ino_t ino) {
  static std::mutex registryMutex;
  // Weak pointers leave ownership of the lock to the handles. The key stays unambiguous because a
  // handle closes its descriptor before it lets go of its lock, and the inode number of an open
  // file is not given to another file.
  static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<std::mutex>> registry;
  std::lock_guard<std::mutex> guard(registryMutex);
  // Forget locks whose files are no longer open.
  for (auto it = registry.begin(); it != registry.end();) {
    it = it->second.expired() ? registry.erase(it) : std::next(it);
  }
  // A file not seen before gets an empty slot here, and its lock() gives null. The same happens
  // when the last handle goes between the sweep and this line, so both cases make a new mutex.
  auto& slot = registry[{dev, ino}];
  auto lock = slot.lock();
  if (!lock) {
    lock = std::make_shared<std::mutex>();
    slot = lock;
  }
  return lock;
}

}  // namespace

std::shared_ptr<RandomAccessFile> RandomAccessFile::open(const std::string& path,
                                                         std::uint64_t lengthIfCreated) {
  if (path.empty()) return nullptr;
  bool created = false;
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // O_EXCL lets just one opener become the creator, so a file that already exists is never
    // resized below.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      created = true;
    } else if (errno == EEXIST) {
      fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);  // another opener won the race
    }
  }
  if (fd < 0) {
    TLOG_ERROR("cannot open %@: %@", path, errnoText(errno));
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    TLOG_ERROR("not a regular file: %@", path);
    ::close(fd);
    return nullptr;
  }
  // If sizing fails, the new file is removed again; a later open would otherwise take it for an
  // existing file and leave its length alone.
  if (created && lengthIfCreated > 0 &&
      ::ftruncate(fd, static_cast<off_t>(lengthIfCreated)) != 0) {
    TLOG_ERROR("cannot size %@: %@", path, errnoText(errno));
    ::close(fd);
    ::unlink(path.c_str());
    return nullptr;
  }
  auto lock = lockForFile(st.st_dev, st.st_ino);
  return std::shared_ptr<RandomAccessFile>(new RandomAccessFile(path, fd, std::move(lock)));
}

RandomAccessFile::RandomAccessFile(std::string path, int fd, std::shared_ptr<std::mutex> lock)
    : path_(std::move(path)), fd_(fd), lock_(std::move(lock)) {}

RandomAccessFile::~RandomAccessFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool RandomAccessFile::writeAt(std::uint64_t offset, std::string_view bytes) {
  std::lock_guard<std::mutex> guard(*lock_);
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  off_t at = static_cast<off_t>(offset);
  while (left > 0) {
    // pwrite may take only part of the bytes. With 10 bytes for offset 100 and a return of 4, the
    // next round writes the remaining 6 at 104.
    ssize_t n = ::pwrite(fd_, p, left, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      TLOG_ERROR("cannot write %@ at %llu: %@", path_, static_cast<unsigned long long>(offset),
                 errnoText(errno));
      // Bytes stored by earlier rounds stay in the file, so false does not mean it is unchanged.
      return false;
    }
    p += n;
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool RandomAccessFile::flush() {
  std::lock_guard<std::mutex> guard(*lock_);
  if (::fdatasync(fd_) != 0) {
    TLOG_ERROR("cannot flush %@: %@", path_, errnoText(errno));
    return false;
  }
  return true;
}

std::optional<std::string> RandomAccessFile::readAt(std::uint64_t offset, std::size_t length) {
  std::lock_guard<std::mutex> guard(*lock_);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return std::nullopt;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // This test has to precede the subtraction below, which would wrap around for an offset past the
  // end.
  if (offset >= size || length == 0) return std::string();
  // Never allocate more than the file can give back.
  const std::uint64_t available = size - offset;
  // For a size of 100, an offset of 90 and a length of 50, available is 10 and want becomes 10.
  std::size_t want = length < available ? length : static_cast<std::size_t>(available);
  std::string out(want, '\0');
  std::size_t got = 0;
  while (got < want) {
    ssize_t n = ::pread(fd_, out.data() + got, want - got, static_cast<off_t>(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      TLOG_ERROR("cannot read %@ at %llu: %@", path_, static_cast<unsigned long long>(offset),
                 errnoText(errno));
      return std::nullopt;
    }
    // Another process may shorten the file after the fstat; the result is then cut to the bytes
    // that arrived.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return out;
}

std::uint64_t RandomAccessFile::length() {
  std::lock_guard<std::mutex> guard(*lock_);
  struct stat st {};
  // A failed fstat gives 0, the same answer as for an empty file.
  if (::fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

bool RandomAccessFile::setLength(std::uint64_t newLength) {
  std::lock_guard<std::mutex> guard(*lock_);
  if (::ftruncate(fd_, static_cast<off_t>(newLength)) != 0) {
    TLOG_ERROR("cannot resize %@: %@", path_, errnoText(errno));
    return false;
  }
  return true;
}

}  // namespace base
