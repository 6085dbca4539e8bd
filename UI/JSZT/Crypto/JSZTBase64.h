// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) for the carrier hall's
// encrypted parameter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"  // base::Bytes

class JSZTBase64 {
 public:
  JSZTBase64() = delete;

  static std::string JSZTBase64Encoding(const base::Bytes& data);
  // Nothing for an empty text, a length that is not a multiple of 4 or a character outside the
  // alphabet; one or two trailing "=" shorten the result by one or two bytes.
  static std::optional<base::Bytes> dataWithJSZTBase64EncodedString(std::string_view text);
};
