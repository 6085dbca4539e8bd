/*
 * Keeps a cached file's data and its list of missing spans in step. beginFillWithFileSize sets the
 * length and starts or keeps a list, fillWithData writes bytes and then cuts their span out
 * through fillRange, and that cut is stored in the range-list file. Readers ask the list first,
 * through readableForRange or rangelistClippedByRange, and then fetch bytes from the data file.
 * Spans are half-open, and the list stays ascending with a gap between neighbours, which the
 * parser checks and the clipping loop relies on.
 */
#include "TabrinData/Proxy/TabrinFileRangeManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/RandomAccessFile.h"
#include "Platform/Base/StringUtil.h"

namespace {

std::optional<std::uint32_t> parseDecimal(std::string_view s) {
  // Ten digits are enough for any 32-bit value and cannot overflow the 64-bit parse below, so the
  // limit check sees the true number.
  if (!base::isAsciiDigits(s) || s.size() > 10) return std::nullopt;
  std::uint64_t n = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || ptr != s.data() + s.size() || n > kTabrinRangeMaxFileSize)
    return std::nullopt;
  return static_cast<std::uint32_t>(n);
}

// Summed in 64 bits and then narrowed: the spans are disjoint and lie within a 32-bit file size,
// so the total fits.
std::uint32_t sumOf(const std::vector<TabrinRange>& spans) {
  std::uint64_t sum = 0;
  for (const auto& s : spans) sum += s.length();
  return static_cast<std::uint32_t>(sum);
}

// `list` without the bytes of `span`; the list stays ordered and free of empty spans.
std::vector<TabrinRange> subtract(const std::vector<TabrinRange>& list, TabrinRange span) {
  std::vector<TabrinRange> out;
  // One cut can split at most one span in two, hence the single extra slot.
  out.reserve(list.size() + 1);
  for (const auto& h : list) {
    // Spans that merely touch do not overlap: with half-open ends, {0, 20} and {20, 50} share no
    // byte.
    if (h.end <= span.begin || h.begin >= span.end) {
      if (!h.isEmpty()) out.push_back(h);
      continue;
    }
    // Both remainders may survive: {0, 100} without {20, 50} leaves {0, 20} and {50, 100}. A span
    // covered entirely leaves neither and drops out.
    if (h.begin < span.begin) out.push_back({h.begin, span.begin});
    if (span.end < h.end) out.push_back({span.end, h.end});
  }
  return out;
}

}  // namespace

TabrinFileRangeManager::TabrinFileRangeManager(std::string path) : filepath_(std::move(path)) {
  std::lock_guard<std::mutex> lock(listMutex_);
  if (fileExistLocked()) restoreLocked();
}

TabrinFileRangeManager::~TabrinFileRangeManager() { close(); }

std::string TabrinFileRangeManager::rangelistPathFor(const std::string& path) {
  return path + ".rangelist";
}

void TabrinFileRangeManager::close() {
  {
    std::lock_guard<std::mutex> lock(fileMutex_);
    filePtr_.reset();
  }
  std::lock_guard<std::mutex> lock(listMutex_);
  // Without a list there is nothing to save or rename. This also makes a second close(), such as
  // the destructor's, end here, because the first one resets the list.
  if (!rangelist_) return;
  const bool complete = fileExistLocked() && rangelist_->empty();
  if (complete) {
    if (base::hasSuffix(filepath_, ".tmp")) {
      const std::string finalPath = filepath_.substr(0, filepath_.size() - 4);
      if (::rename(filepath_.c_str(), finalPath.c_str()) != 0)
        TLOG_WARN("range cache: cannot rename %@", filepath_);
      base::FileUtil::removeItem(rangelistPath());
    }
  } else if (!listOnDisk_) {
    storeLocked();
  }
  rangelist_.reset();
}

// "100\n20-50\n80-100" gives size 100 with bytes 20 to 49 and 80 to 99 missing; "100" alone
// describes a complete file. One bad line rejects the whole text, so a partly read list can't pass
// missing bytes off as present.
std::optional<TabrinFileRangeManager::Rangelist> TabrinFileRangeManager::parseRangelist(
    std::string_view text) {
  const auto lines = base::split(text, "\n");
  if (lines.empty()) return std::nullopt;
  auto size = parseDecimal(lines[0]);
  if (!size) return std::nullopt;
  Rangelist r;
  r.size = *size;
  std::uint32_t previousEnd = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto dash = lines[i].find('-');
    if (dash == std::string::npos) return std::nullopt;
    auto begin = parseDecimal(std::string_view(lines[i]).substr(0, dash));
    auto end = parseDecimal(std::string_view(lines[i]).substr(dash + 1));
    if (!begin || !end || *begin >= *end || *end > r.size) return std::nullopt;
    // The first span is exempt because previousEnd is still 0 then, and a list may well begin at
    // byte 0. Later, "0-50" followed by "50-80" is refused, since 50 is not past the previous end.
    if (i > 1 && *begin <= previousEnd) return std::nullopt;  // out of order or touching
    previousEnd = *end;
    r.missing.push_back({*begin, *end});
  }
  return r;
}

std::string TabrinFileRangeManager::formatRangelist(std::uint32_t size,
                                                    const std::vector<TabrinRange>& missing) {
  std::string text = std::to_string(size);
  for (const auto& s : missing) text += "\n" + std::to_string(s.begin) + "-" + std::to_string(s.end);
  return text;
}

// Only a positive answer is remembered. While the file is absent, each call asks the file system
// again, so a file created later is noticed.
bool TabrinFileRangeManager::fileExistLocked() {
  if (fileExist_) return true;
  struct stat st {};
  fileExist_ = ::stat(filepath_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  return fileExist_;
}

bool TabrinFileRangeManager::fileExist() {
  std::lock_guard<std::mutex> lock(listMutex_);
  return fileExistLocked();
}

bool TabrinFileRangeManager::restoreLocked() {
  auto text = base::FileUtil::readFile(rangelistPath());
  if (!text || text->empty()) {
    TLOG_ERROR("%@ is not exist or empty", rangelistPath());
    return false;
  }
  TLOG_TRACE("Parsing rangeString : %@", *text);
  auto parsed = parseRangelist(*text);
  if (!parsed) {
    // Any list we cannot trust is dropped: the file counts as wholly missing.
    TLOG_ERROR("%@ is not valid", rangelistPath());
    rangelist_.reset();
    filledSize_ = 0;
    return false;
  }
  fileSize_ = parsed->size;
  rangelist_ = std::move(parsed->missing);
  // Despite its name, this counts the missing bytes: {20, 50} and {80, 100} give 50.
  filledSize_ = sumOf(*rangelist_);
  listOnDisk_ = true;
  return true;
}

bool TabrinFileRangeManager::restoreRangelistFile() {
  std::lock_guard<std::mutex> lock(listMutex_);
  return restoreLocked();
}

void TabrinFileRangeManager::storeLocked() {
  if (!fileExistLocked()) {
    TLOG_ERROR("Cannot find file at path : %@", filepath_);
    return;
  }
  if (!rangelist_) {
    TLOG_ERROR("rangelist pointer is NULL");
    return;
  }
  const std::string text = formatRangelist(fileSize_, *rangelist_);
  TLOG_TRACE("Writing rangeString : %@", text);
  // A failed write leaves the flag false, so close() tries once more for an incomplete file.
  listOnDisk_ = base::FileUtil::writeFile(rangelistPath(), text);
  if (!listOnDisk_) TLOG_WARN("range cache: cannot write %@", rangelistPath());
}

void TabrinFileRangeManager::storeRangelistFile() {
  std::lock_guard<std::mutex> lock(listMutex_);
  storeLocked();
}

void TabrinFileRangeManager::openFileIfNeeded() {
  std::lock_guard<std::mutex> lock(fileMutex_);
  if (filePtr_) return;
  filePtr_ = base::RandomAccessFile::open(filepath_, fileSize());
}

void TabrinFileRangeManager::beginFillWithFileSize(std::uint32_t size) {
  std::lock_guard<std::mutex> lock(listMutex_);
  const bool existed = fileExistLocked();
  // Restoring comes before the size comparison, because it replaces fileSize_ with the size named
  // in the stored list.
  if (existed && !rangelist_) restoreLocked();
  if (fileSize_ != size) listOnDisk_ = false;
  fileSize_ = size;
  {
    std::lock_guard<std::mutex> fileLock(fileMutex_);
    if (!filePtr_) filePtr_ = base::RandomAccessFile::open(filepath_, size);
    // A list for another length, or a data file of another length, describes another file.
    if (filePtr_ && filePtr_->length() != size) {
      filePtr_->setLength(size);
      rangelist_.reset();
    }
  }
  // The remembered answer is dropped and the file looked up again, as the opening above may just
  // have created it; storeLocked refuses to write a list for a file that does not exist.
  fileExist_ = false;
  fileExistLocked();
  if (rangelist_ && !rangelist_->empty() && rangelist_->back().end > size) rangelist_.reset();
  // A list held in memory says nothing about a data file that was absent on entry, so everything
  // counts as missing again: size 100 gives {0, 100}. Size 0 gives an empty list, keeping empty
  // spans out.
  if (!existed || !rangelist_) {
    rangelist_ = std::vector<TabrinRange>();
    if (size > 0) rangelist_->push_back({0, size});
    filledSize_ = size;
    storeLocked();
  }
}

void TabrinFileRangeManager::fillWithData(std::string_view data, std::uint32_t offset) {
  if (data.empty()) return;
  // Added in 64 bits, since offset plus length could wrap around in 32 and slip past the limit
  // check.
  const std::uint64_t end = static_cast<std::uint64_t>(offset) + data.size();
  if (end > kTabrinRangeMaxFileSize) return;
  openFileIfNeeded();
  // The local reference keeps the file object alive during the write even if close() resets
  // filePtr_ meanwhile, and the write itself runs without fileMutex_.
  std::shared_ptr<base::RandomAccessFile> file;
  {
    std::lock_guard<std::mutex> lock(fileMutex_);
    file = filePtr_;
  }
  if (!file || !file->writeAt(offset, data)) {
    TLOG_WARN("range cache: cannot write %@", filepath_);
    return;  // nothing written: nothing taken off the list
  }
  // Listed only after the write succeeded. In the other order, a reader could be told the bytes
  // are there before the file holds them.
  fillRange({offset, static_cast<std::uint32_t>(end)});
}

void TabrinFileRangeManager::fillRange(TabrinRange span) {
  std::lock_guard<std::mutex> lock(listMutex_);
  if (!rangelist_ || span.isEmpty()) return;
  auto next = subtract(*rangelist_, span);
  // Bytes that arrive a second time change nothing, so the range-list file is not rewritten for
  // them.
  if (next == *rangelist_) return;
  rangelist_ = std::move(next);
  filledSize_ = sumOf(*rangelist_);
  storeLocked();
}

// With {20, 50} missing, {10, 20} and {50, 80} are readable, while {10, 21} is not, because byte
// 20 is missing.
bool TabrinFileRangeManager::readableForRange(TabrinRange span) const {
  std::lock_guard<std::mutex> lock(listMutex_);
  if (!rangelist_) return false;
  for (const auto& h : *rangelist_)
    if (span.begin < h.end && (h.begin <= span.begin || h.begin < span.end)) return false;
  return true;
}

// With {20, 50} and {80, 100} missing, the span {40, 90} yields {40, 50} and {80, 90}. The early
// break depends on the ascending order.
std::vector<TabrinRange> TabrinFileRangeManager::rangelistClippedByRange(TabrinRange span) const {
  std::lock_guard<std::mutex> lock(listMutex_);
  if (!rangelist_) return span.isEmpty() ? std::vector<TabrinRange>{} : std::vector<TabrinRange>{span};
  std::vector<TabrinRange> out;
  for (const auto& h : *rangelist_) {
    if (h.end <= span.begin) continue;
    if (h.begin >= span.end) break;
    out.push_back({std::max(h.begin, span.begin), std::min(h.end, span.end)});
  }
  return out;
}

std::string TabrinFileRangeManager::readDataForRange(TabrinRange span) {
  return readDataAtOffset(span.begin, span.length());
}

// The list is not consulted here: a caller must first check that the span is readable, or it may
// get bytes that were never downloaded.
std::string TabrinFileRangeManager::readDataAtOffset(std::uint32_t offset, std::uint32_t length) {
  openFileIfNeeded();
  std::shared_ptr<base::RandomAccessFile> file;
  {
    std::lock_guard<std::mutex> lock(fileMutex_);
    file = filePtr_;
  }
  if (!file) return {};
  return file->readAt(offset, length).value_or(std::string());
}

bool TabrinFileRangeManager::fileFullDownloaded() {
  std::lock_guard<std::mutex> lock(listMutex_);
  return fileExistLocked() && (!rangelist_ || rangelist_->empty());
}

std::uint32_t TabrinFileRangeManager::fileSize() const {
  std::lock_guard<std::mutex> lock(listMutex_);
  return fileSize_;
}

std::uint32_t TabrinFileRangeManager::filledSize() const {
  std::lock_guard<std::mutex> lock(listMutex_);
  return filledSize_;
}

bool TabrinFileRangeManager::hasRangelist() const {
  std::lock_guard<std::mutex> lock(listMutex_);
  return rangelist_.has_value();
}

// An empty result means either a complete file or no list at all; hasRangelist tells the two
// apart.
std::vector<TabrinRange> TabrinFileRangeManager::rangelist() const {
  std::lock_guard<std::mutex> lock(listMutex_);
  return rangelist_.value_or(std::vector<TabrinRange>());
}
