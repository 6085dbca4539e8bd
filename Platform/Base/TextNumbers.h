// The conversions a string Value makes of its text (integerValue, intValue, boolValue), for a
// reader that holds a text without making a Value of it.
#pragma once

#include <cstdint>
#include <string_view>

namespace base {

std::int64_t integerOfText(std::string_view text);
int intOfText(std::string_view text);
bool boolOfText(std::string_view text);

}  // namespace base
