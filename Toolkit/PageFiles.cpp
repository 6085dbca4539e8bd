#include "Toolkit/PageFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"

namespace pagefiles {

namespace {
std::string pathOf(const std::string& dir, int number) { return base::format("%@/%d.txt", dir, number); }
}  // namespace

std::optional<std::string> read(const std::string& dir, int number) {
  if (dir.empty()) return std::nullopt;
  const std::string path = pathOf(dir, number);
  // A page is read straight into its text, sized by the file. Whatever is unusual (no file, no
  // regular file, a failed read, a file that grew while read) goes the common reader's way,
  // which also says why.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return base::FileUtil::readFile(path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return base::FileUtil::readFile(path);
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  std::string text(size + kSpare, '\0');
  std::size_t got = 0;
  bool whole = true;
  for (;;) {
    // One byte more than the size asks, so that the end of the file is seen.
    const ssize_t n = ::read(fd, text.data() + got, size + 1 - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || got + static_cast<std::size_t>(n) > size) whole = false;
    if (n <= 0 || !whole) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!whole) return base::FileUtil::readFile(path);
  text.resize(got);  // the capacity, and the zeros behind the text, stay
  return text;
}

bool write(const std::string& dir, int number, const base::Value& page) {
  return !dir.empty() && base::FileUtil::writeFile(pathOf(dir, number), base::Json::write(page));
}

void deleteAll(const std::string& dir) {
  if (!dir.empty() && base::FileUtil::exists(dir)) base::FileUtil::deleteFilesWithExtension(dir, "txt");
}

}  // namespace pagefiles
