// PickerOutputFile: one file the picker makes in <Caches>/image, with its thumbnail beside it
// (the path + "_thumbnail").
//
// reserve() picks the name <stamp><suffix>, or <stamp>-<n><suffix> (n = 1, 2, ...) when that
// name or its thumbnail's is taken, and creates both files exclusively, so no file already
// there is replaced and two results of one second get two names. Each write is checked to its
// last byte and its close; whoever sees a write fail calls discard(), which removes the files
// this reservation created (and nothing else).
#pragma once

#include <optional>
#include <string>

#include "Platform/Base/Value.h"

class PickerOutputFile {
 public:
  static constexpr std::size_t kCopyPiece = 4096;

  // <Caches>/image (made when missing); "" when it cannot be made.
  static std::string folder();
  // The local time now as "yyyyMMddHHmmss".
  static std::string stamp();
  // nullopt when no name could be created.
  static std::optional<PickerOutputFile> reserve(const std::string& stamp, const std::string& suffix);

  const std::string& path() const { return path_; }
  std::string thumbnailPath() const { return path_ + "_thumbnail"; }

  bool write(const base::Bytes& bytes) const { return writeFile(path_, bytes); }
  bool writeThumbnail(const base::Bytes& bytes) const { return writeFile(thumbnailPath(), bytes); }
  // Copies `source` into the file in pieces of kCopyPiece bytes; false on any read or write
  // error, or when the copy's length is not the source's.
  bool copyFrom(const std::string& source) const;
  // Removes the file and its thumbnail.
  void discard() const;

 private:
  explicit PickerOutputFile(std::string path) : path_(std::move(path)) {}
  static bool writeFile(const std::string& path, const base::Bytes& bytes);

  std::string path_;
};
