#include "Platform/Base/TextEncoding.h"

#include <unicode/ucnv.h>

#include <string>

#include "Platform/Base/StringUtil.h"

namespace base {

std::size_t gb18030ByteCount(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("GB18030", &status);
  if (U_FAILURE(status) || !converter) return kNotFound;
  const std::u16string u = utf8ToUtf16(text);
  // Preflight: a zero-capacity target reports the length it needs, with a buffer overflow.
  const int32_t n = ucnv_fromUChars(converter, nullptr, 0, reinterpret_cast<const UChar*>(u.data()),
                                    static_cast<int32_t>(u.size()), &status);
  ucnv_close(converter);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return kNotFound;
  return n < 0 ? kNotFound : static_cast<std::size_t>(n);
}

}  // namespace base
