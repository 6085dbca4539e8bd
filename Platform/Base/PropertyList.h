// Property lists (XML or binary) <-> base::Value, through libplist.
//
// Reading detects the form from the bytes. Dictionaries keep the order of the file, dates
// become Value dates, data stays data, integers, reals, strings and bools keep their kinds.
// Unreadable or malformed input gives nil and a logged line.
//
// Writing refuses what a property list cannot hold (null, nil, objects, NaN, dates outside
// 1933..2069, text that is not valid UTF-8): the result is then empty and *ok false. XML dates
// keep whole seconds; binary dates keep fractions. Files are written atomically (a temporary
// file renamed over the target).
#pragma once

#include <string>
#include <string_view>

#include "Platform/Base/Value.h"

namespace base {

class PropertyList {
 public:
  enum class Format { Xml, Binary };

  PropertyList() = delete;

  static Value read(const Bytes& bytes);
  static Value read(std::string_view bytes);
  static Value readFile(const std::string& path);

  static Bytes write(const Value& value, Format format, bool* ok = nullptr);
  static bool writeFile(const Value& value, const std::string& path, Format format);
};

}  // namespace base
