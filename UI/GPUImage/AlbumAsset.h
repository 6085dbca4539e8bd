// AlbumAsset: one picture or video of the photo album (base::PhotoAlbum's folder), as the
// picker's asset grid lists it. A picture's "representation" is its file's bytes as stored;
// its full-resolution image keeps the stored pixels with the orientation the file records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"

namespace gfx {
class Image;
}

class AlbumAsset : public base::Object {
 public:
  enum class Kind { Photo, Video };
  static constexpr int kThumbnailPixels = 150;

  AlbumAsset(std::string path, Kind kind, std::int64_t size, double modified);
  ~AlbumAsset() override;

  // The album's pictures and videos, newest first (by modification time, then by name).
  static std::vector<std::shared_ptr<AlbumAsset>> allAssets();

  // The file's path: the asset's identity (its "URL" in the album).
  const std::string& path() const { return path_; }
  Kind kind() const { return kind_; }
  bool isVideo() const { return kind_ == Kind::Video; }
  std::int64_t size() const { return size_; }
  double modified() const { return modified_; }

  // The album's own small picture of the asset (made once, kept): the picture's upright
  // thumbnail, or the video's frame at one second; null when none can be made.
  std::shared_ptr<gfx::Image> thumbnail() const;
  // The whole picture as stored, with its recorded orientation; null for a video or a file
  // that does not decode.
  std::shared_ptr<gfx::Image> fullResolutionImage() const;

 private:
  std::string path_;
  Kind kind_;
  std::int64_t size_ = 0;
  double modified_ = 0;
  mutable std::shared_ptr<gfx::Image> thumbnail_;
  mutable bool thumbnailMade_ = false;
};
