/*
 * Walks a JPEG's marker segments to the first APP1 segment with the EXIF signature, then reads its
 * TIFF block through Tiff. readHeader() has to succeed before orientation() is called, because it
 * sets the byte order that u16 and u32 use. Offsets inside Tiff count from the TIFF header, not
 * from the start of the JPEG.
 */
#include "Platform/Graphics/ExifReader.h"

#include <cstring>

namespace gfx {
namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kTypeShort = 3;

// Bounds-checked reads in the TIFF block's byte order.
class Tiff {
 public:
  // Keeps only the pointer, so the bytes must outlive this object.
  Tiff(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool readHeader() {
    if (size_ < 8) return false;
    if (data_[0] == 'I' && data_[1] == 'I') {
      little_ = true;
    } else if (data_[0] == 'M' && data_[1] == 'M') {
      little_ = false;
    } else {
      return false;
    }
    std::uint16_t magic = 0;
    // The number is read in the order just chosen, so a block whose letters and data disagree
    // yields 0x2A00 and fails.
    return u16(2, magic) && magic == 42;
  }

  bool u16(std::size_t at, std::uint16_t& out) const {
    // Comparing the remainder, not at + 2, keeps a huge offset from wrapping past the check.
    if (at > size_ || size_ - at < 2) return false;
    out = little_ ? static_cast<std::uint16_t>(data_[at] | data_[at + 1] << 8)
                  : static_cast<std::uint16_t>(data_[at] << 8 | data_[at + 1]);
    return true;
  }

  bool u32(std::size_t at, std::uint32_t& out) const {
    std::uint16_t a = 0, b = 0;
    if (!u16(at, a) || !u16(at + 2, b)) return false;
    out = little_ ? (static_cast<std::uint32_t>(b) << 16 | a) : (static_cast<std::uint32_t>(a) << 16 | b);
    return true;
  }

  int orientation() const {
    std::uint32_t ifd = 0;
    std::uint16_t count = 0;
    // Once u16 succeeds, at least two bytes follow ifd, so size_ - ifd - 2 below cannot wrap.
    if (!u32(4, ifd) || !u16(ifd, count)) return 0;
    // The whole directory must lie inside the block, whatever entry is looked for.
    if (size_ - ifd - 2 < 12 * static_cast<std::size_t>(count)) return 0;
    for (std::uint32_t i = 0; i < count; ++i) {
      // Entries are 12 bytes each after the two-byte count: with ifd 8, entry 1 starts at 8 + 2 +
      // 12 = 22.
      const std::size_t entry = static_cast<std::size_t>(ifd) + 2 + 12 * static_cast<std::size_t>(i);
      std::uint16_t tag = 0, type = 0, value = 0;
      std::uint32_t n = 0;
      if (!u16(entry, tag) || !u16(entry + 2, type) || !u32(entry + 4, n)) return 0;
      if (tag != kOrientationTag) continue;
      // A single SHORT sits in the first two bytes of the four-byte value field in either byte
      // order, hence u16 and not u32.
      if (type != kTypeShort || n != 1 || !u16(entry + 8, value)) return 0;
      return value >= 1 && value <= 8 ? value : 0;
    }
    return 0;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  bool little_ = true;
};

}  // namespace

int ExifReader::orientation(const std::uint8_t* bytes, std::size_t length) {
  if (!bytes || length < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 0;
  std::size_t pos = 2;
  while (pos + 4 <= length) {
    if (bytes[pos] != 0xFF) return 0;
    const std::uint8_t marker = bytes[pos + 1];
    if (marker == 0xFF) {  // fill byte
      // Moves one byte only, since the next 0xFF may be the one that starts the marker.
      ++pos;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return 0;  // end of image, start of scan
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      pos += 2;
      continue;
    }
    const std::size_t segment = static_cast<std::size_t>(bytes[pos + 2]) << 8 | bytes[pos + 3];
    // The length counts its own two bytes but not the marker; below 2, bodySize would wrap.
    if (segment < 2 || segment > length - pos - 2) return 0;
    const std::uint8_t* body = bytes + pos + 4;
    const std::size_t bodySize = segment - 2;
    // APP1 segments with other content are stepped over and the walk goes on.
    if (marker == 0xE1 && bodySize >= 6 && std::memcmp(body, "Exif\0\0", 6) == 0) {
      Tiff tiff(body + 6, bodySize - 6);
      return tiff.readHeader() ? tiff.orientation() : 0;
    }
    // A segment of length 16 at position 2 puts the next marker at 20.
    pos += 2 + segment;
  }
  return 0;
}

}  // namespace gfx
