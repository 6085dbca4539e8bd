// The page files of a cached list (a feed, a wall, a member's posts): page n of a folder is the
// JSON text "<n>.txt", written atomically, and a refresh removes every ".txt" of the folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "Platform/Base/Value.h"

namespace pagefiles {

// The room left behind a page's text by read, zeroed: a JSON parser that reads blocks past the
// end parses the text where it is instead of a padded copy of it.
constexpr std::size_t kSpare = 64;
// The bytes of page `number` of `dir`, with kSpare bytes of capacity behind them; nullopt when
// `dir` is "" or the file is missing.
std::optional<std::string> read(const std::string& dir, int number);

// A page file kept open after its text was read, so that the same text can be read again later
// without holding it in memory meanwhile: a page is written as a new file put in the old one's
// place, and removing a page removes only its name, so the open file keeps the bytes it had.
// At most kMaxKept are open at once in the process. Closed when destroyed.
class KeptFile {
 public:
  static constexpr int kMaxKept = 128;

  KeptFile() = default;
  KeptFile(KeptFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  KeptFile& operator=(KeptFile&& other) noexcept;
  ~KeptFile();

  bool isOpen() const { return fd_ >= 0; }
  // The whole text again, as read would give it; nullopt when it cannot be read whole.
  std::optional<std::string> read() const;
  // How many are open now.
  static int keptCount();

 private:
  friend std::optional<std::string> read(const std::string& dir, int number, KeptFile* keep);
  explicit KeptFile(int fd);
  int fd_ = -1;
};

// The same as read(dir, number), also handing the open file to `keep` when the text was read
// whole from it and fewer than KeptFile::kMaxKept are open; else `keep` is left closed.
std::optional<std::string> read(const std::string& dir, int number, KeptFile* keep);
// Hands the text of a page read on this thread back once its reader is done with it: the next
// read on the thread reads into its room instead of allocating and clearing a new string. What
// the text holds is not read again; a text of a megabyte or more is let go.
void recycle(std::string&& text);
// Writes `page` as page `number` of `dir`; false for "" or a failed write.
bool write(const std::string& dir, int number, const base::Value& page);
// Removes every page of `dir` (nothing for "" or a missing folder).
void deleteAll(const std::string& dir);

}  // namespace pagefiles
