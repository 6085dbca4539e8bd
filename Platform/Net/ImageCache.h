// net::ImageCache: the bytes of downloaded pictures, kept in memory and on disk, by key.
//
// The key is a URL's text exactly as given (Url::absoluteString), so everyone who names the
// same URL finds the same entry. On disk the entry for a key is the file
//
//   <folder>/<md5hex(key)>          folder = Library/Caches/ImageCache unless given
//
// and other parts of the app rely on that name: the file downloader writes there, the media
// proxy keeps "<file>.streaming" beside it, an upload moves its local file there.
//
// Memory: least recently used entries are dropped once the total of their bytes passes the
// limit; an entry larger than the whole limit stays on disk only.
//
// Disk: reading a file whose modification date is more than a minute old sets it to now, so
// files in use survive cleanDisk(), which removes files by age, oldest first, and trimDisk(),
// which keeps the folder within a size budget (kDefaultDiskBudget): the one budget of every
// file kept there, pictures, the file downloader's clips, songs and videos, and the media
// proxy's range files alike.
//
// All functions are thread-safe. The disk ones block on file I/O: call them off the main
// thread where it matters (the downloader does its disk work on its own queue).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// Shared, immutable picture bytes.
using ImageData = std::shared_ptr<const std::string>;

class ImageCache {
 public:
  static constexpr std::size_t kDefaultMemoryLimit = 16 * 1024 * 1024;
  static constexpr double kDefaultMaxAge = 7 * 24 * 3600.0;
  // What the disk folder's files may take on disk together.
  static constexpr std::uint64_t kDefaultDiskBudget = std::uint64_t{1} << 30;
  // The shared cache trims its folder (trimDiskSoon) each time files of this many bytes have
  // been stored since the last time.
  static constexpr std::uint64_t kTrimEveryBytes = std::uint64_t{64} << 20;
  // A file read is marked as used (its date set to now) when its date is older than this.
  static constexpr double kTouchInterval = 60.0;

  // `folder` "" means Caches/ImageCache of the current app root, looked up on each use.
  explicit ImageCache(std::string folder = {}, std::size_t memoryLimitBytes = kDefaultMemoryLimit);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The process-wide cache on the default folder.
  static const std::shared_ptr<ImageCache>& shared();

  // The disk folder (created when missing).
  std::string folder() const;
  // The path of the file kept for `key` (whether or not it exists); "" for an empty key.
  std::string cachePathForKey(std::string_view key) const;

  // Keeps `data` under `key`: in memory and, with `toDisk`, in the key's file (written
  // atomically). False when the key or data is empty or the file cannot be written.
  bool store(const std::string& key, ImageData data, bool toDisk = true);
  bool store(const std::string& key, std::string bytes, bool toDisk = true);

  // Memory only; null on a miss. A hit makes the entry the most recently used.
  ImageData imageFromMemory(const std::string& key);
  // The key's file (also kept in memory afterwards, and marked as used); null on a miss.
  ImageData imageFromDisk(const std::string& key);
  // Memory, then disk.
  ImageData query(const std::string& key);
  // In memory or on disk, without reading the file.
  bool isCached(const std::string& key);

  // Forgets the key in memory and, with `fromDisk`, deletes its file.
  void remove(const std::string& key, bool fromDisk = true);
  // Empties the memory cache (on a memory warning).
  void clearMemory();
  // Deletes every file of the disk folder.
  void clearDisk();

  void setMemoryLimit(std::size_t bytes);
  std::size_t memoryLimit() const;
  std::size_t memoryBytes() const;
  std::size_t memoryCount() const;

  // Deletes regular files older than `maxAgeSeconds` (by modification date) from the disk
  // folder and from `extraFolders` (the media proxy's cache, say): the oldest of all first, at
  // most `maxCountPerPass` in this call, so a large backlog is cleared over several starts.
  // Returns the number deleted.
  std::size_t cleanDisk(double maxAgeSeconds = kDefaultMaxAge,
                        std::size_t maxCountPerPass = SIZE_MAX,
                        const std::vector<std::string>& extraFolders = {});

  // Deletes the oldest regular files of the disk folder (by modification date) until what
  // they take on disk (allocated blocks: a sparse range file counts what it holds) is within
  // `budgetBytes`. Files changed or read less than `spareSeconds` ago are in use (being
  // written, or marked by a read) and stay, whatever they take. Symbolic links (a cloud
  // file's link into the folder) take nothing and stay. Returns the number deleted.
  std::size_t trimDisk(std::uint64_t budgetBytes = kDefaultDiskBudget, double spareSeconds = kTouchInterval);
  // trimDisk(diskBudget()) on a background queue; calls while one is waiting to run join it.
  // Only for a cache that outlives the queue (the shared one).
  void trimDiskSoon();
  void setDiskBudget(std::uint64_t bytes) { diskBudget_ = bytes; }
  std::uint64_t diskBudget() const { return diskBudget_; }

  struct Memory;

 private:
  // Sets the file's date to now when it is older than kTouchInterval.
  void touch(const std::string& path);

  std::string folder_;
  std::unique_ptr<Memory> memory_;
  std::mutex diskMutex_;  // touches and clean-up
  std::atomic<bool> trimPending_{false};
  std::atomic<std::uint64_t> storedSinceTrim_{0};
  std::atomic<std::uint64_t> diskBudget_{kDefaultDiskBudget};
};

}  // namespace net
