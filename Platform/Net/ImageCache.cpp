/*
 * Keeps picture bytes in two layers: an in-memory list ordered by last use, and one file per key
 * in the disk folder. A query asks memory first, and a disk hit is put back into memory on its way
 * out. The memory layer has its own mutex, held briefly, while touches and the passes that delete
 * many files share diskMutex_; single reads, writes and removals of files run outside both. The
 * shared cache also counts the bytes it writes and now and then starts a background trim.
 */
#include "Platform/Net/ImageCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <unordered_map>
#include <utility>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"

namespace net {

namespace {

// File dates are real dates: the wall clock, never a test's virtual one.
double nowSince1970() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The LRU: most recently used at the front.
struct ImageCache::Memory {
  struct Entry {
    std::string key;
    ImageData data;
  };
  mutable std::mutex mutex;
  std::list<Entry> order;
  // Points into `order`. List iterators survive splices and the erasing of other entries, so each
  // one here stays good until its own node goes.
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  // The sum of data->size() over `order`. Insertions and erasures must keep it exact, or trimming
  // stops too early or too late.
  std::size_t bytes = 0;
  std::size_t limit = 0;

  // With `mutex` held.
  void eraseLocked(std::unordered_map<std::string, std::list<Entry>::iterator>::iterator it) {
    // The size and the list node are reached through `it`, so the index entry has to go last.
    bytes -= it->second->data->size();
    order.erase(it->second);
    index.erase(it);
  }
  // With a limit of 100 and entries of 50, 40 and 30 bytes from front to back, the total of 120
  // loses the last 30 and stops at 90.
  void trimLocked() {
    while (bytes > limit && !order.empty()) eraseLocked(index.find(order.back().key));
  }

  void put(const std::string& key, ImageData data) {
    std::lock_guard<std::mutex> lock(mutex);
    // The old bytes leave first, so a replacement is not counted twice and no outdated entry stays
    // when the new data is too large.
    if (auto it = index.find(key); it != index.end()) eraseLocked(it);
    if (data->size() > limit) return;  // would push out everything else, and itself
    order.push_front(Entry{key, std::move(data)});
    index.emplace(key, order.begin());
    bytes += order.front().data->size();
    trimLocked();
  }

  ImageData get(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    // Moves the node itself, so the iterator in `index` needs no update.
    order.splice(order.begin(), order, it->second);
    // The caller shares ownership: the bytes outlive a later eviction or clearMemory().
    return it->second->data;
  }
};

ImageCache::ImageCache(std::string folder, std::size_t memoryLimitBytes)
    : folder_(std::move(folder)), memory_(std::make_unique<Memory>()) {
  memory_->limit = memoryLimitBytes;
}

// Defined here, where Memory is a complete type, as unique_ptr needs for deleting it.
ImageCache::~ImageCache() = default;

const std::shared_ptr<ImageCache>& ImageCache::shared() {
  // Never destroyed, so a background trim holding a bare pointer to it can still run while the
  // process ends.
  static const auto* cache = new std::shared_ptr<ImageCache>(std::make_shared<ImageCache>());
  return *cache;
}

std::string ImageCache::folder() const {
  if (folder_.empty())
    return base::AppFolders::ensureSubfolder(base::AppFolders::caches(), "ImageCache");
  base::FileUtil::createDirectory(folder_);
  return folder_;
}

std::string ImageCache::cachePathForKey(std::string_view key) const {
  if (key.empty()) return {};
  std::string dir = folder();
  if (dir.empty()) return {};
  return dir + "/" + base::Crypto::md5Hex(key);
}

bool ImageCache::store(const std::string& key, ImageData data, bool toDisk) {
  if (key.empty() || !data || data->empty()) return false;
  // Memory is filled before the file is tried, so a false result after a failed write does not
  // mean that the picture is missing from memory.
  memory_->put(key, data);
  if (!toDisk) return true;
  std::string path = cachePathForKey(key);
  if (path.empty() || !base::FileUtil::writeFile(path, *data)) {
    TLOG_ERROR("imagecache: cannot write the cache file %@", path);
    return false;
  }
  // The app's cache checks its budget again once pictures worth kTrimEveryBytes have come.
  if (this == shared().get() && (storedSinceTrim_ += data->size()) >= kTrimEveryBytes) {
    // With 63 MiB counted, a store of 2 MiB makes 65, passes the 64 MiB step and asks for one
    // trim. Other caches fail the first half of the condition, so they neither count nor trim.
    storedSinceTrim_ = 0;
    trimDiskSoon();
  }
  return true;
}

bool ImageCache::store(const std::string& key, std::string bytes, bool toDisk) {
  return store(key, std::make_shared<const std::string>(std::move(bytes)), toDisk);
}

ImageData ImageCache::imageFromMemory(const std::string& key) {
  if (key.empty()) return nullptr;
  return memory_->get(key);
}

ImageData ImageCache::imageFromDisk(const std::string& key) {
  std::string path = cachePathForKey(key);
  if (path.empty()) return nullptr;
  auto bytes = base::FileUtil::readFile(path);
  if (!bytes || bytes->empty()) return nullptr;
  // A hit in memory does not come this way, so a file's date can be older than its picture's last
  // use.
  touch(path);
  auto data = std::make_shared<const std::string>(std::move(*bytes));
  memory_->put(key, data);
  return data;
}

ImageData ImageCache::query(const std::string& key) {
  if (auto data = imageFromMemory(key)) return data;
  return imageFromDisk(key);
}

bool ImageCache::isCached(const std::string& key) {
  if (imageFromMemory(key)) return true;
  std::string path = cachePathForKey(key);
  return !path.empty() && base::FileUtil::exists(path);
}

void ImageCache::remove(const std::string& key, bool fromDisk) {
  if (key.empty()) return;
  {
    // The lock ends before the file is deleted, so memory lookups do not wait for the disk.
    std::lock_guard<std::mutex> lock(memory_->mutex);
    if (auto it = memory_->index.find(key); it != memory_->index.end()) memory_->eraseLocked(it);
  }
  if (fromDisk) base::FileUtil::removeItem(cachePathForKey(key));
}

void ImageCache::clearMemory() {
  std::lock_guard<std::mutex> lock(memory_->mutex);
  memory_->order.clear();
  memory_->index.clear();
  memory_->bytes = 0;
}

void ImageCache::clearDisk() {
  std::lock_guard<std::mutex> lock(diskMutex_);
  std::string dir = folder();
  if (dir.empty()) return;
  for (const auto& name : base::FileUtil::contentsOfDirectory(dir))
    base::FileUtil::removeItem(dir + "/" + name);
}

void ImageCache::setMemoryLimit(std::size_t bytes) {
  std::lock_guard<std::mutex> lock(memory_->mutex);
  memory_->limit = bytes;
  // A lower limit takes effect at once; 0 empties the memory and keeps later pictures out of it.
  memory_->trimLocked();
}

std::size_t ImageCache::memoryLimit() const {
  std::lock_guard<std::mutex> lock(memory_->mutex);
  return memory_->limit;
}

std::size_t ImageCache::memoryBytes() const {
  std::lock_guard<std::mutex> lock(memory_->mutex);
  return memory_->bytes;
}

std::size_t ImageCache::memoryCount() const {
  std::lock_guard<std::mutex> lock(memory_->mutex);
  return memory_->order.size();
}

void ImageCache::touch(const std::string& path) {
  std::lock_guard<std::mutex> lock(diskMutex_);
  double now = nowSince1970();
  auto date = base::FileUtil::modificationDate(path);
  // A file dated 30 seconds ago keeps its date, one dated 90 seconds ago gets the current one.
  // This spares a metadata write on each read.
  if (date && now - *date > kTouchInterval) base::FileUtil::setModificationDate(path, now);
}

std::size_t ImageCache::cleanDisk(double maxAgeSeconds, std::size_t maxCountPerPass,
                                  const std::vector<std::string>& extraFolders) {
  std::lock_guard<std::mutex> lock(diskMutex_);
  const double cutoff = nowSince1970() - maxAgeSeconds;
  std::vector<std::string> folders{folder()};
  // One list for all folders, so the count limit is spent on the oldest files overall, not folder
  // by folder.
  folders.insert(folders.end(), extraFolders.begin(), extraFolders.end());

  struct Candidate {
    double date;
    std::string path;
  };
  std::vector<Candidate> old;
  for (const auto& dir : folders) {
    if (dir.empty() || !base::FileUtil::isDirectory(dir)) continue;
    for (const auto& name : base::FileUtil::contentsOfDirectory(dir)) {
      std::string path = dir + "/" + name;
      auto attrs = base::FileUtil::attributes(path);
      if (!attrs || attrs->isDirectory) continue;
      if (attrs->modificationDate < cutoff) old.push_back({attrs->modificationDate, path});
    }
  }
  // Oldest first; equal dates keep listing order, so a pass is repeatable.
  std::stable_sort(old.begin(), old.end(),
                   [](const Candidate& a, const Candidate& b) { return a.date < b.date; });
  std::size_t removed = 0;
  for (const auto& c : old) {
    // Only successful deletions count. With a limit of 2 and expired files of 8, 10 and 9 days,
    // those of 10 and 9 go and the third waits for another pass.
    if (removed >= maxCountPerPass) break;
    if (base::FileUtil::removeItem(c.path)) ++removed;
  }
  if (removed)
    TLOG_INFO("imagecache: removed %lu old cache files", static_cast<unsigned long>(removed));
  return removed;
}

std::size_t ImageCache::trimDisk(std::uint64_t budgetBytes, double spareSeconds) {
  std::lock_guard<std::mutex> lock(diskMutex_);
  const std::string dir = folder();
  if (dir.empty() || !base::FileUtil::isDirectory(dir)) return 0;
  const double spared = nowSince1970() - spareSeconds;
  struct Candidate {
    double date;
    std::uint64_t bytes;
    std::string path;
  };
  std::vector<Candidate> old;
  std::uint64_t total = 0;
  for (const auto& name : base::FileUtil::contentsOfDirectory(dir)) {
    std::string path = dir + "/" + name;
    struct stat st {};
    // lstat looks at the link itself, so a symbolic link fails the regular-file test instead of
    // counting with its target's size.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // st_blocks is in units of 512 bytes: 8 blocks are 4096 bytes, even if the file holds only
    // 100.
    const std::uint64_t bytes = static_cast<std::uint64_t>(st.st_blocks) * 512;
    // Spared files count too although they cannot be deleted, so a pass may end above the budget.
    total += bytes;
    const double date = static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
    if (date < spared) old.push_back({date, bytes, std::move(path)});
  }
  std::stable_sort(old.begin(), old.end(), [](const Candidate& a, const Candidate& b) { return a.date < b.date; });
  std::size_t removed = 0;
  for (const auto& c : old) {
    if (total <= budgetBytes) break;
    // A file that could not be deleted still takes its space: its bytes stay in the total and the
    // next oldest is tried.
    if (!base::FileUtil::removeItem(c.path)) continue;
    total -= c.bytes;
    ++removed;
  }
  if (removed)
    TLOG_INFO("imagecache: removed %lu cache files to stay within %llu bytes", static_cast<unsigned long>(removed),
              static_cast<unsigned long long>(budgetBytes));
  return removed;
}

void ImageCache::trimDiskSoon() {
  if (trimPending_.exchange(true)) return;
  base::DispatchQueue::global(base::DispatchQueue::Priority::Background)->async([this] {
    // Cleared before the trim, so a call made while it runs queues another pass, which sees files
    // this one's listing missed.
    trimPending_ = false;
    trimDisk(diskBudget_);
  });
}

}  // namespace net
