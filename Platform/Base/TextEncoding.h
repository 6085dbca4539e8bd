// Text in encodings other than UTF-8 and UTF-16, through ICU's converters.
#pragma once

#include <cstddef>
#include <string_view>

namespace base {

// How many bytes the UTF-8 text takes in GB 18030 (ASCII 1, common Chinese 2, the rest 2 or 4);
// kNotFound (StringUtil.h) when the converter is missing or fails.
std::size_t gb18030ByteCount(std::string_view text);

}  // namespace base
