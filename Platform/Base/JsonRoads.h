// The roads inside Json::parse, for the tests and the fuzz target that hold them to each other.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"

namespace base::jsonroads {

// Json::parse with every document given to the parser, none read by a shortcut.
Value parseWithParser(std::string_view text, std::string* error = nullptr);
// The small flat object a shortcut reads without the parser; nullopt for any other text.
std::optional<Value> smallObject(std::string_view text);

}  // namespace base::jsonroads
