// base::PhotoAlbum: the phone's saved-photos album, here a folder of the app's own.
//
// The folder is the setting "photo_album" when it names one, else "<Documents>/Photo Album";
// it is created on first use. Saving never replaces a picture already there: every save writes
// a new file "IMG_<yyyyMMddHHmmss>.<extension>", or "IMG_<yyyyMMddHHmmss>_<n>.<extension>" when
// that name is taken (created exclusively, so two saves at the same moment get two files). The
// extension follows the bytes' format (jpg, png, gif) or, for a video, the source file's own
// (plain letters and digits only; "mov" otherwise). Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

class PhotoAlbum {
 public:
  PhotoAlbum() = delete;

  // The album folder (created when missing); "" when it cannot be created.
  static std::string folder();

  // Writes the picture's bytes unchanged as a new file of the album; the new file's path, or
  // nullopt when the bytes are empty or no file could be written.
  static std::optional<std::string> saveImageData(std::string_view bytes);
  // Copies a video file into the album as a new file; nullopt when the source is no readable
  // regular file or the copy failed.
  static std::optional<std::string> saveVideoAtPath(const std::string& path);

 private:
  // Creates a new file of the album exclusively and writes the bytes into it.
  static std::optional<std::string> writeNewFile(std::string_view bytes, const std::string& extension);
};

}  // namespace base
