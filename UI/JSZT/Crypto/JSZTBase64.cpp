#include "UI/JSZT/Crypto/JSZTBase64.h"

#include "Platform/Base/Crypto.h"

std::string JSZTBase64::JSZTBase64Encoding(const base::Bytes& data) { return base::Crypto::base64Encode(data); }

std::optional<base::Bytes> JSZTBase64::dataWithJSZTBase64EncodedString(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  return base::Crypto::base64Decode(text);
}
