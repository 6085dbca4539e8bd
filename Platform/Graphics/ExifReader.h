// Reads the orientation tag (0x0112) of a JPEG's EXIF block: the APP1 segment that begins
// "Exif\0\0", a TIFF header and its first IFD. Nothing else of the block is read.
//
// The input is outside data (photos from the library, the camera, downloads): every offset and
// count is checked against the bytes at hand, and the walk over the JPEG's segments stops at the
// start of the image data.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx {

class ExifReader {
 public:
  ExifReader() = delete;

  // The EXIF orientation, 1 to 8; 0 when the data holds none (not a JPEG, no EXIF block, no
  // such tag, a value out of range, or a block that is cut short or malformed).
  static int orientation(const std::uint8_t* bytes, std::size_t length);
};

}  // namespace gfx
