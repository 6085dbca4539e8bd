// The UTF-8/UTF-16 helpers on arbitrary bytes: never a crash; lengths, cuts and conversions
// agree with one another.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/StringUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes choose the cut, 0 to 255 each, so the start and the length often lie past
  // the end of a short text.
  const std::size_t from = data[0];
  const std::size_t length = data[1];
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::u16string units = base::utf8ToUtf16(text);
  if (base::utf16Length(text) != units.size()) std::abort();
  const std::string clean = base::sanitizeUtf8(text);
  if (!base::isValidUtf8(clean)) std::abort();
  // The round trip is asked of valid text only, since malformed bytes have no UTF-16 form that
  // could bring them back.
  if (base::isValidUtf8(text) && base::utf16ToUtf8(units) != text) std::abort();
  base::utf16CharacterAt(text, from);
  const std::string cut = base::utf16Substring(text, from, length);
  if (!base::isValidUtf8(cut)) std::abort();
  base::substringToIndex(text, from);
  base::substringFromIndex(text, from);
  // Arbitrary 16-bit units, lone surrogates included.
  std::u16string raw;
  // Two bytes make one unit, high byte first: D8 00 gives 0xD800. An odd last byte is left out.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    raw.push_back(static_cast<char16_t>(static_cast<std::uint8_t>(text[i]) << 8 |
                                        static_cast<std::uint8_t>(text[i + 1])));
  if (!base::isValidUtf8(base::utf16ToUtf8(raw))) std::abort();
  return 0;
}
