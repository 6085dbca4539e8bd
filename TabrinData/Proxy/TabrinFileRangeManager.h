// TabrinFileRangeManager: one remote media file cached on disk as a data file of the file's
// full length, into which every downloaded span is written at its own offset, plus the list of
// the spans still missing, kept beside it as a small text file (the range list):
//
//   <size>\n<begin>-<end>\n<begin>-<end>        (decimal, `end` exclusive, no final line feed)
//
// so that a partly downloaded file survives the end of the app. One manager per data file is
// shared by every response that uses it (the proxy's registry hands them out). Thread-safe:
// the list has a lock of its own, and the data file's reads and writes are each whole.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Object.h"
#include "TabrinData/Proxy/TabrinRange.h"

namespace base {
class RandomAccessFile;
}

class TabrinFileRangeManager : public base::Object {
 public:
  // Keeps the path; when the data file exists, restores the list from its range-list file.
  explicit TabrinFileRangeManager(std::string path);
  // Closes the data file and writes the list out unless its file already holds it (a complete
  // "<name>.tmp" file is renamed to "<name>" and loses its range-list file). The manager is of
  // no further use; the destructor does the same unless close() ran before.
  void close();
  ~TabrinFileRangeManager() override;

  // The remote file's length is known: creates the data file at that length when absent and
  // starts the list (all missing) unless a usable one is held for a file of that length. A
  // list for another length, or a data file of another length, is started afresh.
  void beginFillWithFileSize(std::uint32_t size);
  void endFill() {}

  // Writes the bytes at `offset` and takes their span off the list.
  void fillWithData(std::string_view data, std::uint32_t offset);
  // Takes the span off the list; when that changed the list, the range-list file is written.
  void fillRange(TabrinRange span);

  // True when no missing span overlaps `span` (false while no list is known).
  bool readableForRange(TabrinRange span) const;
  // The missing parts of `span`, in order (all of it while no list is known).
  std::vector<TabrinRange> rangelistClippedByRange(TabrinRange span) const;
  std::string readDataForRange(TabrinRange span);
  // Up to `length` bytes from `offset`; fewer where the file ends, "" on an error.
  std::string readDataAtOffset(std::uint32_t offset, std::uint32_t length);

  // The data file exists and no span is missing.
  bool fileFullDownloaded();
  bool fileExist();
  void openFileIfNeeded();
  void storeRangelistFile();
  bool restoreRangelistFile();

  const std::string& filepath() const { return filepath_; }
  std::string rangelistPath() const { return filepath_ + ".rangelist"; }
  // The range-list file of the data file at `path`.
  static std::string rangelistPathFor(const std::string& path);
  std::uint32_t fileSize() const;
  // Bytes still to download.
  std::uint32_t filledSize() const;
  bool hasRangelist() const;
  std::vector<TabrinRange> rangelist() const;

  // A range-list text: its size line and missing spans. nullopt unless the first line is a
  // decimal size and every further line a span "begin-end" within the size, the spans
  // non-empty, ascending and apart.
  struct Rangelist {
    std::uint32_t size = 0;
    std::vector<TabrinRange> missing;
  };
  static std::optional<Rangelist> parseRangelist(std::string_view text);
  static std::string formatRangelist(std::uint32_t size, const std::vector<TabrinRange>& missing);

 private:
  // Callers hold listMutex_.
  void storeLocked();
  bool restoreLocked();
  bool fileExistLocked();

  const std::string filepath_;
  mutable std::mutex listMutex_;
  std::uint32_t fileSize_ = 0;
  std::uint32_t filledSize_ = 0;
  std::optional<std::vector<TabrinRange>> rangelist_;
  // The range-list file holds rangelist_ as it is (it was read from it or written to it since
  // its last change): releasing the manager need not write it again, a write that costs two
  // fsyncs.
  bool listOnDisk_ = false;
  bool fileExist_ = false;

  std::mutex fileMutex_;  // the one-time opening of the data file
  std::shared_ptr<base::RandomAccessFile> filePtr_;
};
