#include "Toolkit/PageFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"

namespace pagefiles {

namespace {
std::string pathOf(const std::string& dir, int number) { return base::format("%@/%d.txt", dir, number); }
}  // namespace

namespace {

std::atomic<int> g_kept{0};

// The bytes of a page handed back by the last reader on this thread (recycle), read into again
// by the next read: a page is read whole into a string, and a new one each time would be
// allocated and cleared before the file's bytes go over it. Held only up to kRecycledRoom.
constexpr std::size_t kRecycledRoom = 1u << 20;
thread_local std::string t_spare;

// The whole text of the open regular file `fd` from its start into `text`, with kSpare zeroed
// bytes of capacity behind it; false when it is no regular file, a read fails or the file is
// not the size it said (it grew while read). `text` may hold an earlier text: only the room it
// grows by is cleared before the file's bytes go over it.
bool readWhole(int fd, std::string& text) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto size = static_cast<std::size_t>(st.st_size);
  text.resize(size + kSpare);
  std::size_t got = 0;
  for (;;) {
    // One byte more than the size asks, so that the end of the file is seen.
    const ssize_t n = ::pread(fd, text.data() + got, size + 1 - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || got + static_cast<std::size_t>(n) > size) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::memset(text.data() + got, 0, kSpare);
  text.resize(got);  // the capacity, and the zeros behind the text, stay
  return true;
}

}  // namespace

KeptFile::KeptFile(int fd) : fd_(fd) { g_kept.fetch_add(1, std::memory_order_relaxed); }

KeptFile& KeptFile::operator=(KeptFile&& other) noexcept {
  if (this != &other) {
    KeptFile old(std::move(*this));
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

KeptFile::~KeptFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  g_kept.fetch_sub(1, std::memory_order_relaxed);
}

std::optional<std::string> KeptFile::read() const {
  if (fd_ < 0) return std::nullopt;
  std::string text;
  if (!readWhole(fd_, text)) return std::nullopt;
  return text;
}

int KeptFile::keptCount() { return g_kept.load(std::memory_order_relaxed); }

std::optional<std::string> read(const std::string& dir, int number, KeptFile* keep) {
  if (dir.empty()) return std::nullopt;
  const std::string path = pathOf(dir, number);
  // A page is read straight into its text, sized by the file. Whatever is unusual (no file, no
  // regular file, a failed read, a file that grew while read) goes the common reader's way,
  // which also says why.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return base::FileUtil::readFile(path);
  std::string text = std::move(t_spare);
  t_spare = std::string();
  const bool whole = readWhole(fd, text);
  if (whole && keep != nullptr && g_kept.load(std::memory_order_relaxed) < KeptFile::kMaxKept) {
    *keep = KeptFile(fd);
  } else {
    ::close(fd);
  }
  if (!whole) {
    recycle(std::move(text));
    return base::FileUtil::readFile(path);
  }
  return text;
}

void recycle(std::string&& text) {
  if (text.capacity() <= kRecycledRoom && text.capacity() > t_spare.capacity()) t_spare = std::move(text);
}

std::optional<std::string> read(const std::string& dir, int number) { return read(dir, number, nullptr); }

bool write(const std::string& dir, int number, const base::Value& page) {
  return !dir.empty() && base::FileUtil::writeFile(pathOf(dir, number), base::Json::write(page));
}

void deleteAll(const std::string& dir) {
  if (!dir.empty() && base::FileUtil::exists(dir)) base::FileUtil::deleteFilesWithExtension(dir, "txt");
}

}  // namespace pagefiles
