// A file read and written at offsets, for cache files that fill in out of order (the media
// proxy stores the ranges it has fetched at their place in the file).
//
// Opening never truncates. When the file is absent it is created with the requested length;
// bytes never written read as zero. Reads and writes go through one lock per file, shared by
// every RandomAccessFile open on the same file in this process, so a reader never sees half a
// write made through another handle.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace base {

class RandomAccessFile {
 public:
  // Opens `path` for reading and writing. When it does not exist it is created and sized to
  // `lengthIfCreated`. nullptr (and a logged line) when it cannot be opened or created.
  static std::shared_ptr<RandomAccessFile> open(const std::string& path,
                                                std::uint64_t lengthIfCreated = 0);

  ~RandomAccessFile();
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;

  // Writes all of `bytes` at `offset`, growing the file when the write runs past its end.
  bool writeAt(std::uint64_t offset, std::string_view bytes);
  // Pushes written bytes to the disk.
  bool flush();
  // Up to `length` bytes from `offset`: fewer at the end of the file, "" at or past the end;
  // nullopt on a read error.
  std::optional<std::string> readAt(std::uint64_t offset, std::size_t length);
  // The current length in bytes.
  std::uint64_t length();
  // Extends or cuts the file to `newLength`.
  bool setLength(std::uint64_t newLength);

  const std::string& path() const { return path_; }

 private:
  RandomAccessFile(std::string path, int fd, std::shared_ptr<std::mutex> lock);

  std::string path_;
  int fd_ = -1;
  std::shared_ptr<std::mutex> lock_;
};

}  // namespace base
