// base::format with an arbitrary format and a fixed spread of argument kinds: never a crash,
// whatever the conversions ask for (too many, wrong kinds, huge widths and precisions).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  std::int64_t number = 0;
  std::memcpy(&number, data, sizeof number);
  double real = 0;
  std::memcpy(&real, data, sizeof real);
  const std::string_view fmt(reinterpret_cast<const char*>(data) + 8, size - 8);
  const std::string text(fmt.substr(0, fmt.size() / 2));
  const base::Value value = base::Value::dictionary({{"k", base::Value(text)}});
  switch (data[8] % 4) {
    case 0:
      base::format(fmt);
      break;
    case 1:
      base::format(fmt, number, real, text);
      break;
    case 2:
      base::format(fmt, text.c_str(), value, static_cast<std::uint64_t>(number), 'x');
      break;
    default:
      base::format(fmt, real, real, number, number, text, text, value, value);
      break;
  }
  return 0;
}
